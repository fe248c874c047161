import type { Eula } from './types';

export const it: Eula = {
  intro: [
    'Il presente Contratto di licenza con l’utente finale (il «Contratto») è un accordo giuridico tra te – in qualità di persona fisica o per conto dell’organizzazione che rappresenti – e Orbelwerks relativo all’applicazione Quorvanta Signage, compresi i suoi aggiornamenti e la documentazione che la accompagna (l’«Applicazione»).',
    'Installando o utilizzando l’Applicazione, accetti le condizioni del presente Contratto. Se non le accetti, non installare né utilizzare l’Applicazione e, se è già installata, rimuovila.',
  ],
  sections: [
    {
      title: '1. Concessione della licenza',
      paragraphs: [
        'Orbelwerks ti concede una licenza non esclusiva e non trasferibile per l’uso dell’Applicazione alle condizioni del presente Contratto. La licenza è concessa per utente: puoi installare l’Applicazione sui computer di tua proprietà o sotto il tuo controllo e utilizzarla per scopi privati o professionali, anche per progettare layout per i tuoi clienti. Ogni ulteriore persona che utilizza l’Applicazione necessita di una propria licenza.',
        'L’Applicazione è concessa in licenza, non venduta. Orbelwerks si riserva tutti i diritti sull’Applicazione che il presente Contratto non ti concede espressamente.',
        'I layout che crei sono tuoi. Puoi utilizzare senza limitazioni i programmi per player che l’Applicazione genera dai tuoi layout su tutti i player BrightSign che gestisci.',
      ],
    },
    {
      title: '2. Restrizioni',
      paragraphs: [
        'Non puoi decodificare, decompilare o disassemblare l’Applicazione, né tentare in altro modo di ricavarne il codice sorgente, salvo nei casi e nella misura in cui la legge applicabile lo consenta espressamente nonostante la presente restrizione.',
        'Non puoi vendere, noleggiare, concedere in locazione, prestare o concedere in sublicenza l’Applicazione o la tua licenza, né trasferirle a terzi in altro modo. Non puoi rimuovere o modificare le note sul diritto d’autore, i marchi o altre indicazioni di proprietà presenti nell’Applicazione.',
      ],
    },
    {
      title: '3. Componenti open source',
      paragraphs: [
        'L’Applicazione contiene componenti open source di terze parti. Ciascuno di questi componenti è disciplinato dalla propria licenza e non dal presente Contratto. I componenti e le relative licenze sono elencati nella sezione «Crediti» dell’Applicazione.',
        'Nessuna disposizione del presente Contratto limita i diritti che tali licenze ti conferiscono, compreso l’eventuale diritto di ottenere il codice sorgente di un componente. In caso di contrasto tra una licenza open source e il presente Contratto, per il componente interessato prevale la licenza open source.',
      ],
    },
    {
      title: '4. I tuoi contenuti',
      paragraphs: [
        'L’Applicazione mostra le pagine web, i feed RSS, le immagini e i flussi video che scegli, nell’anteprima e, dopo il caricamento, sui tuoi player. Orbelwerks non fornisce, verifica né controlla tali contenuti e non ne è responsabile.',
        'Sei responsabile di mostrare solo contenuti provvisti di licenza. Prima di mostrare una pagina, un feed, un’immagine o un flusso video, assicurati di disporre dei diritti necessari per il luogo e le modalità di visualizzazione – la diffusione in pubblico richiede spesso una licenza apposita – e che la visualizzazione rispetti la legge e le condizioni del relativo fornitore. Ciò vale anche quando utilizzi opzioni che modificano la presentazione di una pagina, come «Nascondi banner dei cookie».',
      ],
    },
    {
      title: '5. Marchio BrightSign',
      paragraphs: [
        'BrightSign è un marchio di BrightSign LLC. Quorvanta Signage è un’applicazione indipendente per i player BrightSign. Orbelwerks non è affiliata a BrightSign LLC né approvata da essa. Altri nomi di prodotti e aziende possono essere marchi dei rispettivi titolari.',
        'I tuoi player BrightSign e il relativo software restano soggetti alle condizioni di BrightSign LLC. Orbelwerks non offre assistenza né garanzia per i player stessi.',
      ],
    },
    {
      title: '6. Dati e privacy',
      paragraphs: [
        'I tuoi layout, l’elenco dei tuoi player e le tue impostazioni sono memorizzati sul tuo computer. Le password dei tuoi player sono conservate nell’archivio delle credenziali del sistema, non nel file delle impostazioni. Orbelwerks non riceve nessuno di questi dati, a meno che tu non invii un feedback come descritto di seguito.',
        'L’Applicazione si connette ai player che configuri, per caricarvi i tuoi layout e leggerne le informazioni sul dispositivo; alle pagine web, ai feed e ai flussi video che inserisci, per mostrarli nell’anteprima; e al server degli aggiornamenti e alla pagina delle novità di Orbelwerks, per cercare aggiornamenti all’avvio, scaricare un aggiornamento quando scegli di installarlo e mostrare la pagina «Novità». Come per qualsiasi connessione a Internet, i server contattati vedono l’indirizzo di rete del tuo computer. Le pagine e i feed che inserisci possono a loro volta caricare contenuti da altri siti; ciò dipende dai rispettivi fornitori.',
        'Il feedback viene inviato solo quando sei tu a inviarlo tramite il modulo «Feedback». Il messaggio contiene ciò che inserisci – nome, indirizzo e-mail, azienda, oggetto, testo ed eventuali immagini inserite – e, come allegato, le tue impostazioni, da cui sono state rimosse tutte le password dei player. Le impostazioni comprendono ad esempio i nomi, gli indirizzi di rete e i nomi utente dei tuoi player e aiutano Orbelwerks a riprodurre i problemi. Orbelwerks utilizza il feedback solo per risponderti e per migliorare l’Applicazione.',
      ],
    },
    {
      title: '7. Aggiornamenti',
      paragraphs: [
        'All’avvio l’Applicazione verifica se è disponibile un aggiornamento e, in tal caso, mostra «Aggiornamento disponibile»; puoi anche verificarlo in qualsiasi momento con «Cerca aggiornamenti». Un aggiornamento viene scaricato e installato solo su tua richiesta.',
        'Gli aggiornamenti sono disciplinati dal presente Contratto, salvo che siano accompagnati da condizioni proprie. Gli aggiornamenti possono modificare o rimuovere funzionalità. Orbelwerks ha la facoltà, ma non l’obbligo, di fornire aggiornamenti, nuove funzionalità o assistenza.',
      ],
    },
    {
      title: '8. Esclusione di garanzia',
      paragraphs: [
        'L’Applicazione è fornita «così com’è» e «come disponibile». Nella misura consentita dalla legge applicabile, Orbelwerks esclude qualsiasi garanzia, espressa o implicita, comprese le garanzie di commerciabilità, di idoneità a uno scopo particolare e di non violazione dei diritti di terzi.',
        'In particolare, Orbelwerks non garantisce che l’Applicazione sia priva di errori o funzioni senza interruzioni, che funzioni con ogni modello di player, versione del firmware o rete, né che pagine, feed e flussi video di terzi vengano visualizzati come previsto. Verifica ogni layout su un player prima di farvi affidamento in esercizio.',
      ],
    },
    {
      title: '9. Limitazione di responsabilità',
      paragraphs: [
        'Nella misura consentita dalla legge applicabile, Orbelwerks non risponde di danni indiretti, incidentali o consequenziali – quali mancato guadagno, perdita di dati, fermo dei tuoi player o schermi o costi di soluzioni sostitutive – derivanti dall’uso o dall’impossibilità di usare l’Applicazione.',
        'Tale limitazione non si applica alla responsabilità per dolo o colpa grave, né a qualsiasi altra responsabilità che non possa essere esclusa o limitata in base a norme imperative.',
      ],
    },
    {
      title: '10. Cessazione',
      paragraphs: [
        'Il presente Contratto resta in vigore fino alla sua cessazione. Puoi recedere in qualsiasi momento disinstallando l’Applicazione ed eliminandone tutte le copie. La tua licenza cessa automaticamente, senza preavviso, se violi una qualsiasi condizione del presente Contratto.',
        'Alla cessazione del Contratto devi smettere di utilizzare l’Applicazione ed eliminarne tutte le copie. Le sezioni «Componenti open source», «Esclusione di garanzia», «Limitazione di responsabilità» e «Legge applicabile» restano in vigore anche dopo la cessazione.',
      ],
    },
    {
      title: '11. Legge applicabile',
      paragraphs: [
        'Il presente Contratto è disciplinato dal diritto svizzero, con esclusione delle norme di conflitto e della Convenzione delle Nazioni Unite sui contratti di compravendita internazionale di merci. Il foro competente è quello della sede di Orbelwerks in Svizzera, salvo diversa disposizione imperativa di legge.',
        'Se sei un consumatore, conservi la tutela prevista dalle disposizioni imperative della legge del Paese in cui hai la tua residenza abituale.',
        'Se una disposizione del presente Contratto è o diventa invalida, le restanti disposizioni rimangono in vigore. Il presente Contratto costituisce l’intero accordo tra te e Orbelwerks relativo all’Applicazione. È disponibile in più lingue; in caso di discrepanze prevale la versione inglese.',
      ],
    },
    {
      title: '12. Contatti',
      paragraphs: [
        'Per domande sul presente Contratto contatta Orbelwerks tramite il modulo «Feedback» nel menu dell’applicazione.',
      ],
    },
  ],
  copyright: '© Orbelwerks. Tutti i diritti riservati.',
};
