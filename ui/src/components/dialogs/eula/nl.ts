import type { Eula } from './types';

export const nl: Eula = {
  intro: [
    'Deze licentieovereenkomst voor eindgebruikers (de “Overeenkomst”) is een juridische overeenkomst tussen jou – als persoon of namens de organisatie die je vertegenwoordigt – en Orbelwerks over de applicatie Quorvanta Signage, inclusief de updates en de bijbehorende documentatie (de “Applicatie”).',
    'Door de Applicatie te installeren of te gebruiken, ga je akkoord met de voorwaarden van deze Overeenkomst. Ga je er niet mee akkoord, installeer en gebruik de Applicatie dan niet, en verwijder haar als ze al is geïnstalleerd.',
  ],
  sections: [
    {
      title: '1. Licentieverlening',
      paragraphs: [
        'Orbelwerks verleent je een niet-exclusieve, niet-overdraagbare licentie om de Applicatie te gebruiken onder de voorwaarden van deze Overeenkomst. De licentie geldt per gebruiker: je mag de Applicatie installeren op de computers die je bezit of beheert en haar gebruiken voor privé- of beroepsdoeleinden, ook om layouts voor je klanten te ontwerpen. Elke extra persoon die de Applicatie gebruikt, heeft een eigen licentie nodig.',
        'De Applicatie wordt in licentie gegeven, niet verkocht. Orbelwerks behoudt alle rechten op de Applicatie die deze Overeenkomst je niet uitdrukkelijk verleent.',
        'De layouts die je maakt, zijn van jou. De playerprogramma’s die de Applicatie uit je layouts genereert, mag je zonder beperking gebruiken op alle BrightSign-players die je beheert.',
      ],
    },
    {
      title: '2. Beperkingen',
      paragraphs: [
        'Je mag de Applicatie niet reverse-engineeren, decompileren of disassembleren, en ook niet op een andere manier proberen de broncode ervan te achterhalen, behalve wanneer en voor zover het toepasselijke recht dat ondanks deze beperking uitdrukkelijk toestaat.',
        'Je mag de Applicatie of je licentie niet verkopen, verhuren, leasen, uitlenen of in sublicentie geven, en ook niet op een andere manier aan derden overdragen. Je mag auteursrechtvermeldingen, merken of andere eigendomsvermeldingen in de Applicatie niet verwijderen of wijzigen.',
      ],
    },
    {
      title: '3. Opensourcecomponenten',
      paragraphs: [
        'De Applicatie bevat opensourcecomponenten van derden. Elk van deze componenten valt onder een eigen licentie en niet onder deze Overeenkomst. De componenten en hun licenties staan vermeld onder “Credits” in de Applicatie.',
        'Niets in deze Overeenkomst beperkt de rechten die deze licenties je geven, waaronder een eventueel recht op de broncode van een component. Is een opensourcelicentie strijdig met deze Overeenkomst, dan heeft voor de betreffende component de opensourcelicentie voorrang.',
      ],
    },
    {
      title: '4. Jouw content',
      paragraphs: [
        'De Applicatie toont de webpagina’s, RSS-feeds, afbeeldingen en videostreams die je kiest – in de voorvertoning en, na het uploaden, op je players. Orbelwerks levert, controleert of beheert deze content niet en is er niet verantwoordelijk voor.',
        'Je bent er zelf verantwoordelijk voor dat je alleen gelicentieerde content toont. Zorg er voordat je een pagina, feed, afbeelding of stream toont voor dat je de nodige rechten hebt voor de plaats en de manier waarop die wordt getoond – openbare vertoning vereist vaak een eigen licentie – en dat het tonen in overeenstemming is met de wet en met de voorwaarden van de aanbieder. Dit geldt ook als je opties gebruikt die de weergave van een pagina veranderen, zoals “Cookiebanners verbergen”.',
      ],
    },
    {
      title: '5. Handelsmerk BrightSign',
      paragraphs: [
        'BrightSign is een handelsmerk van BrightSign LLC. Quorvanta Signage is een onafhankelijke applicatie voor BrightSign-players. Orbelwerks is niet gelieerd aan BrightSign LLC en wordt niet door BrightSign LLC onderschreven. Andere product- en bedrijfsnamen kunnen handelsmerken van hun respectieve eigenaren zijn.',
        'Op je BrightSign-players en hun software blijven de voorwaarden van BrightSign LLC van toepassing. Orbelwerks biedt geen ondersteuning of garantie voor de players zelf.',
      ],
    },
    {
      title: '6. Gegevens en privacy',
      paragraphs: [
        'Je layouts, je lijst met players en je instellingen worden op je computer opgeslagen. De wachtwoorden van je players worden bewaard in de wachtwoordopslag van je systeem, niet in het instellingenbestand. Orbelwerks ontvangt geen van deze gegevens, tenzij je feedback stuurt zoals hieronder beschreven.',
        'De Applicatie maakt verbinding met de players die je instelt, om je layouts te uploaden en hun apparaatgegevens op te vragen; met de webpagina’s, feeds en streams die je invoert, om ze in de voorvertoning te tonen; en met de updateserver en de nieuwspagina van Orbelwerks, om bij het opstarten naar updates te zoeken, een update te downloaden wanneer je ervoor kiest die te installeren, en de pagina “Nieuws” te tonen. Zoals bij elke verbinding via internet zien de servers waarmee verbinding wordt gemaakt het netwerkadres van je computer. Pagina’s en feeds die je invoert, kunnen op hun beurt content van andere sites laden; dat bepalen hun aanbieders.',
        'Feedback wordt alleen verzonden als je die zelf verstuurt met het formulier “Feedback”. Het bericht bevat wat je invoert – je naam, e-mailadres, bedrijf, onderwerp, tekst en eventueel ingevoegde afbeeldingen – en, als bijlage, je instellingen, waaruit alle wachtwoorden van players zijn verwijderd. De instellingen bevatten bijvoorbeeld de namen, netwerkadressen en gebruikersnamen van je players; ze helpen Orbelwerks om problemen te reproduceren. Orbelwerks gebruikt feedback alleen om je te antwoorden en de Applicatie te verbeteren.',
      ],
    },
    {
      title: '7. Updates',
      paragraphs: [
        'Bij het opstarten controleert de Applicatie of er een update beschikbaar is en toont ze in dat geval “Update beschikbaar”; je kunt ook op elk moment zelf controleren met “Zoeken naar updates”. Een update wordt alleen op jouw verzoek gedownload en geïnstalleerd.',
        'Op updates is deze Overeenkomst van toepassing, tenzij ze eigen voorwaarden hebben. Updates kunnen functies wijzigen of verwijderen. Orbelwerks mag updates, nieuwe functies of ondersteuning leveren, maar is daartoe niet verplicht.',
      ],
    },
    {
      title: '8. Geen garantie',
      paragraphs: [
        'De Applicatie wordt geleverd “zoals ze is” en “zoals beschikbaar”. Voor zover het toepasselijke recht dat toestaat, sluit Orbelwerks alle uitdrukkelijke of stilzwijgende garanties uit, waaronder garanties van verkoopbaarheid, geschiktheid voor een bepaald doel en het niet inbreuk maken op rechten van derden.',
        'Orbelwerks garandeert in het bijzonder niet dat de Applicatie foutloos of zonder onderbrekingen werkt, dat ze werkt met elk playermodel, elke firmwareversie en elk netwerk, of dat pagina’s, feeds en streams van derden worden getoond zoals bedoeld. Test elke layout op een player voordat je er in de praktijk op vertrouwt.',
      ],
    },
    {
      title: '9. Beperking van aansprakelijkheid',
      paragraphs: [
        'Voor zover het toepasselijke recht dat toestaat, is Orbelwerks niet aansprakelijk voor indirecte schade, bijkomende schade of gevolgschade – zoals gederfde winst, gegevensverlies, uitval van je players of schermen, of de kosten van vervangende oplossingen – die voortvloeit uit het gebruik of het niet kunnen gebruiken van de Applicatie.',
        'Deze beperking geldt niet voor aansprakelijkheid wegens opzet of grove nalatigheid, noch voor andere aansprakelijkheid die op grond van dwingend recht niet kan worden uitgesloten of beperkt.',
      ],
    },
    {
      title: '10. Beëindiging',
      paragraphs: [
        'Deze Overeenkomst blijft van kracht totdat ze wordt beëindigd. Je kunt haar op elk moment beëindigen door de Applicatie te verwijderen en alle kopieën ervan te wissen. Je licentie eindigt automatisch, zonder kennisgeving, als je een bepaling van deze Overeenkomst schendt.',
        'Wanneer de Overeenkomst eindigt, moet je stoppen met het gebruik van de Applicatie en alle kopieën ervan wissen. De artikelen “Opensourcecomponenten”, “Geen garantie”, “Beperking van aansprakelijkheid” en “Toepasselijk recht” blijven na de beëindiging van kracht.',
      ],
    },
    {
      title: '11. Toepasselijk recht',
      paragraphs: [
        'Op deze Overeenkomst is Zwitsers recht van toepassing, met uitsluiting van de verwijzingsregels van het internationaal privaatrecht en van het Verdrag der Verenigde Naties inzake internationale koopovereenkomsten betreffende roerende zaken. Bevoegd is de rechter van de plaats van vestiging van Orbelwerks in Zwitserland, tenzij dwingend recht anders bepaalt.',
        'Ben je consument, dan behoud je de bescherming van de dwingende bepalingen van het recht van het land waar je je gewone verblijfplaats hebt.',
        'Als een bepaling van deze Overeenkomst ongeldig is of wordt, blijven de overige bepalingen van kracht. Deze Overeenkomst vormt de volledige overeenkomst tussen jou en Orbelwerks met betrekking tot de Applicatie. Ze is beschikbaar in meerdere talen; bij verschillen heeft de Engelse versie voorrang.',
      ],
    },
    {
      title: '12. Contact',
      paragraphs: [
        'Heb je vragen over deze Overeenkomst? Neem dan contact op met Orbelwerks via het formulier “Feedback” in het menu van de applicatie.',
      ],
    },
  ],
  copyright: '© Orbelwerks. Alle rechten voorbehouden.',
};
