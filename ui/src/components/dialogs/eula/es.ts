import type { Eula } from './types';

export const es: Eula = {
  intro: [
    'El presente Contrato de Licencia de Usuario Final (el «Contrato») es un acuerdo jurídico entre tú —como particular o en nombre de la organización a la que representas— y Orbelwerks relativo a la aplicación Quorvanta Signage, incluidas sus actualizaciones y la documentación que la acompaña (la «Aplicación»).',
    'Al instalar o usar la Aplicación, aceptas las condiciones de este Contrato. Si no las aceptas, no instales ni uses la Aplicación y, si ya está instalada, desinstálala.',
  ],
  sections: [
    {
      title: '1. Concesión de licencia',
      paragraphs: [
        'Orbelwerks te concede una licencia no exclusiva e intransferible para usar la Aplicación conforme a las condiciones de este Contrato. La licencia se concede por usuario: puedes instalar la Aplicación en los ordenadores de tu propiedad o bajo tu control y usarla con fines privados o profesionales, incluida la creación de diseños para tus clientes. Cada persona adicional que use la Aplicación necesita su propia licencia.',
        'La Aplicación se cede bajo licencia, no se vende. Orbelwerks se reserva todos los derechos sobre la Aplicación que este Contrato no te conceda expresamente.',
        'Los diseños que creas son tuyos. Puedes usar sin restricciones los programas de reproductor que la Aplicación genera a partir de tus diseños en cualquier reproductor BrightSign que gestiones.',
      ],
    },
    {
      title: '2. Restricciones',
      paragraphs: [
        'No puedes aplicar ingeniería inversa, descompilar ni desensamblar la Aplicación, ni intentar obtener de otro modo su código fuente, salvo en los casos y en la medida en que la legislación aplicable lo permita expresamente pese a esta restricción.',
        'No puedes vender, alquilar, arrendar, prestar ni sublicenciar la Aplicación o tu licencia, ni cederlas a terceros de ningún otro modo. Tampoco puedes eliminar ni modificar los avisos de derechos de autor, las marcas ni otros avisos de propiedad que contenga la Aplicación.',
      ],
    },
    {
      title: '3. Componentes de código abierto',
      paragraphs: [
        'La Aplicación contiene componentes de código abierto de terceros. Cada uno de ellos se rige por su propia licencia, no por este Contrato. Los componentes y sus licencias se enumeran en el apartado «Créditos» de la Aplicación.',
        'Nada de lo dispuesto en este Contrato limita los derechos que te otorgan dichas licencias, incluido, en su caso, el derecho a obtener el código fuente de un componente. Si una licencia de código abierto contradice este Contrato, prevalece la licencia de código abierto respecto al componente de que se trate.',
      ],
    },
    {
      title: '4. Tu contenido',
      paragraphs: [
        'La Aplicación muestra las páginas web, los feeds RSS, las imágenes y las transmisiones de vídeo que eliges, tanto en la vista previa como, tras el envío, en tus reproductores. Orbelwerks no proporciona, revisa ni controla este contenido y no se hace responsable de él.',
        'Eres responsable de mostrar únicamente contenido con licencia. Antes de mostrar una página, un feed, una imagen o una transmisión, asegúrate de que dispones de los derechos necesarios para el lugar y la forma en que se muestra —la exhibición pública suele requerir una licencia propia— y de que mostrarlo cumple la ley y las condiciones de su proveedor. Esto también se aplica cuando usas opciones que cambian la forma en que se presenta una página, como «Ocultar avisos de cookies».',
      ],
    },
    {
      title: '5. Marca BrightSign',
      paragraphs: [
        'BrightSign es una marca comercial de BrightSign LLC. Quorvanta Signage es una aplicación independiente para reproductores BrightSign. Orbelwerks no está afiliada a BrightSign LLC ni cuenta con su respaldo. Otros nombres de productos y empresas pueden ser marcas comerciales de sus respectivos titulares.',
        'Tus reproductores BrightSign y su software siguen sujetos a las condiciones de BrightSign LLC. Orbelwerks no ofrece asistencia ni garantía alguna para los propios reproductores.',
      ],
    },
    {
      title: '6. Datos y privacidad',
      paragraphs: [
        'Tus diseños, tu lista de reproductores y tu configuración se guardan en tu ordenador. Las contraseñas de tus reproductores se guardan en el almacén de credenciales del sistema, no en el archivo de configuración. Orbelwerks no recibe ninguno de estos datos, salvo que envíes comentarios como se describe más abajo.',
        'La Aplicación se conecta con los reproductores que configuras, para enviarles tus diseños y leer su información de dispositivo; con las páginas web, los feeds y las transmisiones que introduces, para mostrarlos en la vista previa; y con el servidor de actualizaciones y la página de noticias de Orbelwerks, para buscar actualizaciones al iniciarse, descargar una actualización cuando decides instalarla y mostrar la página «Noticias». Como en cualquier conexión a Internet, los servidores a los que se accede ven la dirección de red de tu ordenador. Las páginas y los feeds que introduces pueden, a su vez, cargar contenido de otros sitios; eso depende de sus proveedores.',
        'Los comentarios solo se envían cuando tú los envías con el formulario «Comentarios». El mensaje contiene lo que introduces —tu nombre, tu dirección de correo electrónico, tu empresa, el asunto, el texto y las imágenes que insertes— y, como archivo adjunto, tu configuración sin ninguna contraseña de reproductor. La configuración incluye, por ejemplo, los nombres, las direcciones de red y los nombres de usuario de tus reproductores, lo que ayuda a Orbelwerks a reproducir los problemas. Orbelwerks usa los comentarios únicamente para responderte y mejorar la Aplicación.',
      ],
    },
    {
      title: '7. Actualizaciones',
      paragraphs: [
        'Al iniciarse, la Aplicación comprueba si hay una actualización disponible y, en ese caso, muestra «Actualización disponible»; también puedes comprobarlo en cualquier momento con «Buscar actualizaciones». Las actualizaciones solo se descargan e instalan cuando tú lo pides.',
        'Las actualizaciones se rigen por este Contrato, salvo que vayan acompañadas de sus propias condiciones. Las actualizaciones pueden modificar o eliminar funciones. Orbelwerks puede ofrecer actualizaciones, nuevas funciones o asistencia, pero no está obligada a hacerlo.',
      ],
    },
    {
      title: '8. Ausencia de garantía',
      paragraphs: [
        'La Aplicación se proporciona «tal cual» y «según disponibilidad». En la medida en que lo permita la legislación aplicable, Orbelwerks excluye toda garantía, expresa o implícita, incluidas las garantías de comerciabilidad, idoneidad para un fin determinado y no infracción de derechos de terceros.',
        'En particular, Orbelwerks no garantiza que la Aplicación esté libre de errores o funcione sin interrupciones, que funcione con todos los modelos de reproductor, versiones de firmware o redes, ni que las páginas, los feeds y las transmisiones de terceros se muestren como se espera. Comprueba cada diseño en un reproductor antes de ponerlo en funcionamiento.',
      ],
    },
    {
      title: '9. Limitación de responsabilidad',
      paragraphs: [
        'En la medida en que lo permita la legislación aplicable, Orbelwerks no será responsable de los daños indirectos, incidentales o consecuentes —como el lucro cesante, la pérdida de datos, la interrupción del funcionamiento de tus reproductores o pantallas o el coste de soluciones alternativas— derivados del uso o de la imposibilidad de usar la Aplicación.',
        'Esta limitación no se aplica a la responsabilidad por dolo o negligencia grave, ni a ninguna otra responsabilidad que no pueda excluirse ni limitarse conforme a la legislación imperativa.',
      ],
    },
    {
      title: '10. Resolución',
      paragraphs: [
        'Este Contrato permanece en vigor hasta su resolución. Puedes resolverlo en cualquier momento desinstalando la Aplicación y eliminando todas sus copias. Tu licencia se extingue automáticamente, sin necesidad de aviso, si incumples cualquiera de las condiciones de este Contrato.',
        'Cuando finalice el Contrato, deberás dejar de usar la Aplicación y eliminar todas sus copias. Los apartados «Componentes de código abierto», «Ausencia de garantía», «Limitación de responsabilidad» y «Legislación aplicable» seguirán en vigor tras la resolución.',
      ],
    },
    {
      title: '11. Legislación aplicable',
      paragraphs: [
        'Este Contrato se rige por el derecho suizo, con exclusión de sus normas de conflicto de leyes y de la Convención de las Naciones Unidas sobre los Contratos de Compraventa Internacional de Mercaderías. Son competentes los tribunales del domicilio social de Orbelwerks en Suiza, salvo que la legislación imperativa disponga otra cosa.',
        'Si eres consumidor, conservas la protección que te otorgan las disposiciones imperativas de la legislación del país en el que tienes tu residencia habitual.',
        'Si alguna disposición de este Contrato es o llega a ser inválida, las demás disposiciones seguirán en vigor. Este Contrato constituye el acuerdo íntegro entre tú y Orbelwerks en relación con la Aplicación. Está disponible en varios idiomas; en caso de discrepancia, prevalece la versión inglesa.',
      ],
    },
    {
      title: '12. Contacto',
      paragraphs: [
        'Si tienes preguntas sobre este Contrato, ponte en contacto con Orbelwerks a través del formulario «Comentarios» del menú de la aplicación.',
      ],
    },
  ],
  copyright: '© Orbelwerks. Todos los derechos reservados.',
};
