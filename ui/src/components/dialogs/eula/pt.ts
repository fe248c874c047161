import type { Eula } from './types';

export const pt: Eula = {
  intro: [
    'O presente Contrato de Licença de Utilizador Final (o «Contrato») é um acordo jurídico entre si – enquanto particular ou em nome da organização que representa – e a Orbelwerks relativo à aplicação Quorvanta Signage, incluindo as respetivas atualizações e a documentação que a acompanha (a «Aplicação»).',
    'Ao instalar ou utilizar a Aplicação, aceita os termos do presente Contrato. Se não os aceitar, não instale nem utilize a Aplicação e, caso já esteja instalada, remova-a.',
  ],
  sections: [
    {
      title: '1. Concessão de licença',
      paragraphs: [
        'A Orbelwerks concede-lhe uma licença não exclusiva e intransmissível para utilizar a Aplicação nos termos do presente Contrato. A licença é concedida por utilizador: pode instalar a Aplicação nos computadores de que é proprietário ou que controla e utilizá-la para fins pessoais ou profissionais, incluindo a criação de layouts para os seus clientes. Cada pessoa adicional que utilize a Aplicação necessita da sua própria licença.',
        'A Aplicação é licenciada, não vendida. A Orbelwerks reserva todos os direitos sobre a Aplicação que o presente Contrato não lhe conceda expressamente.',
        'Os designs que cria são seus. Pode utilizar sem restrições os programas de leitor que a Aplicação gera a partir dos seus designs em todos os leitores BrightSign que utilize.',
      ],
    },
    {
      title: '2. Restrições',
      paragraphs: [
        'Não pode efetuar engenharia inversa, descompilar ou desmontar a Aplicação, nem tentar por qualquer outro meio obter o respetivo código-fonte, exceto nos casos e na medida em que a lei aplicável o permita expressamente, não obstante esta restrição.',
        'Não pode vender, alugar, locar, emprestar ou sublicenciar a Aplicação ou a sua licença, nem transmiti-las a terceiros por qualquer outro meio. Não pode remover nem alterar avisos de direitos de autor, marcas ou outros avisos de propriedade constantes da Aplicação.',
      ],
    },
    {
      title: '3. Componentes de código aberto',
      paragraphs: [
        'A Aplicação contém componentes de código aberto de terceiros. Cada um destes componentes é licenciado ao abrigo da sua própria licença e não do presente Contrato. Os componentes e as respetivas licenças são indicados em «Créditos», na Aplicação.',
        'Nenhuma disposição do presente Contrato limita os direitos que essas licenças lhe conferem, incluindo o eventual direito de obter o código-fonte de um componente. Em caso de conflito entre uma licença de código aberto e o presente Contrato, prevalece a licença de código aberto relativamente ao componente em causa.',
      ],
    },
    {
      title: '4. O seu conteúdo',
      paragraphs: [
        'A Aplicação apresenta as páginas web, os feeds RSS, as imagens e as transmissões de vídeo que escolher – na pré-visualização e, após o envio, nos seus leitores. A Orbelwerks não fornece, não verifica nem controla este conteúdo e não é responsável pelo mesmo.',
        'É responsável por apresentar apenas conteúdo licenciado. Antes de apresentar uma página, um feed, uma imagem ou uma transmissão, certifique-se de que dispõe dos direitos necessários para o local e a forma de apresentação – a exibição pública exige frequentemente uma licença própria – e de que essa apresentação cumpre a lei e os termos do respetivo fornecedor. O mesmo se aplica quando utiliza opções que alteram a forma como uma página é apresentada, como «Ocultar avisos de cookies».',
      ],
    },
    {
      title: '5. Marca BrightSign',
      paragraphs: [
        'BrightSign é uma marca comercial da BrightSign LLC. O Quorvanta Signage é uma aplicação independente para leitores BrightSign. A Orbelwerks não tem qualquer afiliação com a BrightSign LLC nem é por ela endossada. Outros nomes de produtos e empresas podem ser marcas comerciais dos respetivos titulares.',
        'Os seus leitores BrightSign e o respetivo software continuam sujeitos aos termos da BrightSign LLC. A Orbelwerks não presta assistência nem dá qualquer garantia relativamente aos próprios leitores.',
      ],
    },
    {
      title: '6. Dados e privacidade',
      paragraphs: [
        'Os seus designs, a sua lista de leitores e as suas definições são guardados no seu computador. As palavras-passe dos seus leitores são guardadas no armazenamento de credenciais do sistema e não no ficheiro de definições. A Orbelwerks não recebe nenhum destes dados, salvo se enviar comentários conforme descrito abaixo.',
        'A Aplicação liga-se aos leitores que configurar, para lhes enviar os seus designs e ler as respetivas informações do dispositivo; às páginas web, feeds e transmissões que introduzir, para os apresentar na pré-visualização; e ao servidor de atualizações e à página de notícias da Orbelwerks, para procurar atualizações no arranque, transferir uma atualização quando decidir instalá-la e apresentar a página «Notícias». Como em qualquer ligação à Internet, os servidores contactados veem o endereço de rede do seu computador. As páginas e os feeds que introduzir podem, por sua vez, carregar conteúdo de outros sítios web; isso depende dos respetivos fornecedores.',
        'Os comentários só são enviados quando os envia através do formulário «Comentários». A mensagem contém o que introduzir – o seu nome, endereço de e-mail, empresa, assunto, texto e eventuais imagens inseridas – e, em anexo, as suas definições, das quais são removidas todas as palavras-passe dos leitores. As definições incluem, por exemplo, os nomes, os endereços de rede e os nomes de utilizador dos seus leitores, e ajudam a Orbelwerks a reproduzir os problemas. A Orbelwerks utiliza os comentários apenas para lhe responder e para melhorar a Aplicação.',
      ],
    },
    {
      title: '7. Atualizações',
      paragraphs: [
        'No arranque, a Aplicação verifica se existe uma atualização disponível e, em caso afirmativo, apresenta «Atualização disponível»; também pode verificar a qualquer momento com «Procurar atualizações». Uma atualização só é transferida e instalada a seu pedido.',
        'As atualizações regem-se pelo presente Contrato, salvo se forem acompanhadas de termos próprios. As atualizações podem alterar ou remover funcionalidades. A Orbelwerks pode disponibilizar atualizações, novas funcionalidades ou assistência, mas não está obrigada a fazê-lo.',
      ],
    },
    {
      title: '8. Exclusão de garantia',
      paragraphs: [
        'A Aplicação é fornecida «tal como está» e «conforme disponível». Na medida em que a lei aplicável o permita, a Orbelwerks exclui todas as garantias, expressas ou implícitas, incluindo as garantias de comerciabilidade, de adequação a um fim específico e de não violação de direitos de terceiros.',
        'Em particular, a Orbelwerks não garante que a Aplicação esteja isenta de erros ou funcione sem interrupções, que funcione com todos os modelos de leitor, versões de firmware ou redes, nem que páginas, feeds e transmissões de terceiros sejam apresentados como pretendido. Verifique cada design num leitor antes de confiar nele em funcionamento real.',
      ],
    },
    {
      title: '9. Limitação de responsabilidade',
      paragraphs: [
        'Na medida em que a lei aplicável o permita, a Orbelwerks não é responsável por danos indiretos, incidentais ou consequenciais – tais como lucros cessantes, perda de dados, paragem dos seus leitores ou ecrãs, ou custos de soluções alternativas – resultantes da utilização ou da impossibilidade de utilização da Aplicação.',
        'Esta limitação não se aplica à responsabilidade por dolo ou negligência grosseira, nem a qualquer outra responsabilidade que não possa ser excluída ou limitada nos termos de normas imperativas.',
      ],
    },
    {
      title: '10. Cessação',
      paragraphs: [
        'O presente Contrato permanece em vigor até à sua cessação. Pode pôr-lhe termo a qualquer momento desinstalando a Aplicação e eliminando todas as respetivas cópias. A sua licença cessa automaticamente, sem necessidade de aviso, se violar qualquer disposição do presente Contrato.',
        'Com a cessação do Contrato, deve deixar de utilizar a Aplicação e eliminar todas as respetivas cópias. As secções «Componentes de código aberto», «Exclusão de garantia», «Limitação de responsabilidade» e «Lei aplicável» continuam em vigor após a cessação.',
      ],
    },
    {
      title: '11. Lei aplicável',
      paragraphs: [
        'O presente Contrato rege-se pelo direito suíço, com exclusão das respetivas normas de conflitos e da Convenção das Nações Unidas sobre os Contratos de Compra e Venda Internacional de Mercadorias. É competente o foro da sede da Orbelwerks na Suíça, salvo disposição imperativa em contrário.',
        'Se for consumidor, mantém a proteção conferida pelas disposições imperativas da lei do país onde tem a sua residência habitual.',
        'Se alguma disposição do presente Contrato for ou vier a tornar-se inválida, as restantes disposições mantêm-se em vigor. O presente Contrato constitui o acordo integral entre si e a Orbelwerks relativo à Aplicação. Está disponível em várias línguas; em caso de divergência, prevalece a versão inglesa.',
      ],
    },
    {
      title: '12. Contacto',
      paragraphs: [
        'Se tiver questões sobre o presente Contrato, contacte a Orbelwerks através do formulário «Comentários» no menu da aplicação.',
      ],
    },
  ],
  copyright: '© Orbelwerks. Todos os direitos reservados.',
};
