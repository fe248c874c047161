import type { Eula } from './types';

export const fr: Eula = {
  intro: [
    'Le présent contrat de licence utilisateur final (le « Contrat ») est un accord juridique conclu entre vous – à titre personnel ou au nom de l’organisation que vous représentez – et Orbelwerks concernant l’application Quorvanta Signage, y compris ses mises à jour et la documentation qui l’accompagne (l’« Application »).',
    'En installant ou en utilisant l’Application, vous acceptez les conditions du présent Contrat. Si vous ne les acceptez pas, n’installez pas et n’utilisez pas l’Application, et supprimez-la si elle est déjà installée.',
  ],
  sections: [
    {
      title: '1. Octroi de licence',
      paragraphs: [
        'Orbelwerks vous concède une licence non exclusive et non transférable d’utilisation de l’Application selon les conditions du présent Contrat. La licence est accordée par utilisateur : vous pouvez installer l’Application sur les ordinateurs dont vous êtes propriétaire ou dont vous avez le contrôle, et l’utiliser à des fins privées ou professionnelles, y compris pour concevoir des mises en page pour vos clients. Toute personne supplémentaire qui utilise l’Application doit disposer de sa propre licence.',
        'L’Application est concédée sous licence, et non vendue. Orbelwerks conserve tous les droits sur l’Application qui ne vous sont pas expressément accordés par le présent Contrat.',
        'Les designs que vous créez vous appartiennent. Vous pouvez utiliser sans restriction les programmes de lecteur que l’Application génère à partir de vos designs sur tous les lecteurs BrightSign que vous exploitez.',
      ],
    },
    {
      title: '2. Restrictions',
      paragraphs: [
        'Vous ne pouvez pas procéder à l’ingénierie inverse de l’Application, la décompiler ou la désassembler, ni tenter d’une autre manière d’en obtenir le code source, sauf si et dans la mesure où le droit applicable l’autorise expressément malgré la présente restriction.',
        'Vous ne pouvez pas vendre, louer, prêter ou sous-licencier l’Application ou votre licence, ni les céder à des tiers de quelque autre manière. Vous ne pouvez pas supprimer ni modifier les mentions de droit d’auteur, les marques ou toute autre mention de propriété figurant dans l’Application.',
      ],
    },
    {
      title: '3. Composants open source',
      paragraphs: [
        'L’Application contient des composants open source de tiers. Chacun de ces composants est régi par sa propre licence, et non par le présent Contrat. Les composants et leurs licences sont répertoriés sous « Crédits » dans l’Application.',
        'Aucune disposition du présent Contrat ne limite les droits que ces licences vous confèrent, y compris, le cas échéant, le droit d’obtenir le code source d’un composant. En cas de contradiction entre une licence open source et le présent Contrat, la licence open source prévaut pour le composant concerné.',
      ],
    },
    {
      title: '4. Vos contenus',
      paragraphs: [
        'L’Application affiche les pages web, flux RSS, images et flux vidéo que vous choisissez, dans son aperçu et, après un transfert, sur vos lecteurs. Orbelwerks ne fournit, ne vérifie ni ne contrôle ces contenus et n’en est pas responsable.',
        'Il vous incombe de n’afficher que des contenus sous licence. Avant d’afficher une page, un flux RSS, une image ou un flux vidéo, assurez-vous que vous disposez des droits nécessaires pour le lieu et le mode de diffusion – la diffusion publique requiert souvent une licence spécifique – et que cet affichage respecte la loi ainsi que les conditions de son fournisseur. Cela vaut également lorsque vous utilisez des options qui modifient la présentation d’une page, telles que « Masquer les bannières de cookies ».',
      ],
    },
    {
      title: '5. Marque BrightSign',
      paragraphs: [
        'BrightSign est une marque de BrightSign LLC. Quorvanta Signage est une application indépendante pour les lecteurs BrightSign. Orbelwerks n’est ni affilié à BrightSign LLC ni approuvé par celle-ci. Les autres noms de produits et de sociétés peuvent être des marques de leurs propriétaires respectifs.',
        'Vos lecteurs BrightSign et leurs logiciels restent soumis aux conditions de BrightSign LLC. Orbelwerks n’offre ni assistance ni garantie pour les lecteurs eux-mêmes.',
      ],
    },
    {
      title: '6. Données et confidentialité',
      paragraphs: [
        'Vos designs, votre liste de lecteurs et vos paramètres sont enregistrés sur votre ordinateur. Les mots de passe de vos lecteurs sont conservés dans le trousseau de clés de votre système, et non dans le fichier de paramètres. Orbelwerks ne reçoit aucune de ces données, sauf si vous envoyez des commentaires comme décrit ci-dessous.',
        'L’Application se connecte aux lecteurs que vous configurez, pour y transférer vos designs et lire leurs informations d’appareil ; aux pages web, flux RSS et flux vidéo que vous saisissez, pour les afficher dans l’aperçu ; ainsi qu’au serveur de mises à jour et à la page d’actualités d’Orbelwerks, pour rechercher les mises à jour au démarrage, télécharger une mise à jour lorsque vous choisissez de l’installer et afficher la page « Actualités ». Comme pour toute connexion à Internet, les serveurs contactés voient l’adresse réseau de votre ordinateur. Les pages et les flux que vous saisissez peuvent à leur tour charger des contenus d’autres sites ; cela relève de leurs fournisseurs.',
        'Les commentaires ne sont envoyés que si vous les envoyez vous-même au moyen du formulaire « Commentaires ». Le message contient ce que vous saisissez – votre nom, votre adresse e-mail, votre entreprise, l’objet, le texte et les éventuelles images insérées – ainsi que, en pièce jointe, vos paramètres, dont tous les mots de passe des lecteurs ont été retirés. Ces paramètres comprennent par exemple les noms, adresses réseau et noms d’utilisateur de vos lecteurs ; ils aident Orbelwerks à reproduire les problèmes. Orbelwerks utilise les commentaires uniquement pour vous répondre et améliorer l’Application.',
      ],
    },
    {
      title: '7. Mises à jour',
      paragraphs: [
        'Au démarrage, l’Application vérifie si une mise à jour est disponible et, le cas échéant, affiche « Mise à jour disponible » ; vous pouvez aussi vérifier à tout moment avec « Rechercher une mise à jour ». Une mise à jour n’est téléchargée et installée qu’à votre demande.',
        'Les mises à jour sont régies par le présent Contrat, sauf si elles sont accompagnées de leurs propres conditions. Les mises à jour peuvent modifier ou supprimer des fonctionnalités. Orbelwerks peut fournir des mises à jour, de nouvelles fonctionnalités ou une assistance, sans y être tenu.',
      ],
    },
    {
      title: '8. Absence de garantie',
      paragraphs: [
        'L’Application est fournie « en l’état » et « selon disponibilité ». Dans la mesure permise par le droit applicable, Orbelwerks exclut toute garantie, expresse ou implicite, y compris les garanties de qualité marchande, d’adéquation à un usage particulier et d’absence de contrefaçon.',
        'En particulier, Orbelwerks ne garantit pas que l’Application soit exempte d’erreurs ou fonctionne sans interruption, qu’elle fonctionne avec tous les modèles de lecteurs, toutes les versions de firmware et tous les réseaux, ni que les pages, flux RSS et flux vidéo de tiers s’affichent comme prévu. Vérifiez chaque design sur un lecteur avant de vous y fier en exploitation.',
      ],
    },
    {
      title: '9. Limitation de responsabilité',
      paragraphs: [
        'Dans la mesure permise par le droit applicable, Orbelwerks n’est pas responsable des dommages indirects, accessoires ou consécutifs – tels que le manque à gagner, la perte de données, la défaillance de vos lecteurs ou écrans, ou le coût de solutions de remplacement – résultant de l’utilisation ou de l’impossibilité d’utiliser l’Application.',
        'Cette limitation ne s’applique pas à la responsabilité pour dol ou faute grave, ni à toute autre responsabilité qui ne peut être exclue ou limitée en vertu du droit impératif.',
      ],
    },
    {
      title: '10. Résiliation',
      paragraphs: [
        'Le présent Contrat reste en vigueur jusqu’à sa résiliation. Vous pouvez le résilier à tout moment en désinstallant l’Application et en supprimant toutes ses copies. Votre licence prend fin automatiquement, sans préavis, si vous enfreignez l’une quelconque des conditions du présent Contrat.',
        'À la fin du Contrat, vous devez cesser d’utiliser l’Application et en supprimer toutes les copies. Les sections « Composants open source », « Absence de garantie », « Limitation de responsabilité » et « Droit applicable » restent en vigueur après la résiliation.',
      ],
    },
    {
      title: '11. Droit applicable',
      paragraphs: [
        'Le présent Contrat est régi par le droit suisse, à l’exclusion de ses règles de conflit de lois et de la Convention des Nations Unies sur les contrats de vente internationale de marchandises. Le for est au siège d’Orbelwerks en Suisse, sauf disposition impérative contraire.',
        'Si vous êtes un consommateur, vous conservez la protection que vous accordent les dispositions impératives du droit du pays dans lequel vous avez votre résidence habituelle.',
        'Si une disposition du présent Contrat est ou devient invalide, les autres dispositions restent en vigueur. Le présent Contrat constitue l’intégralité de l’accord entre vous et Orbelwerks concernant l’Application. Il est disponible en plusieurs langues ; en cas de divergence, la version anglaise prévaut.',
      ],
    },
    {
      title: '12. Contact',
      paragraphs: [
        'Pour toute question concernant le présent Contrat, veuillez contacter Orbelwerks au moyen du formulaire « Commentaires » dans le menu de l’application.',
      ],
    },
  ],
  copyright: '© Orbelwerks. Tous droits réservés.',
};
