import type { Eula } from './types';

export const de: Eula = {
  intro: [
    'Dieser Endbenutzer-Lizenzvertrag (der «Vertrag») ist eine rechtsverbindliche Vereinbarung zwischen Ihnen – als Einzelperson oder im Namen der Organisation, die Sie vertreten – und Orbelwerks über die Anwendung Quorvanta Signage einschliesslich ihrer Updates und der zugehörigen Dokumentation (die «Anwendung»).',
    'Indem Sie die Anwendung installieren oder verwenden, akzeptieren Sie die Bestimmungen dieses Vertrags. Wenn Sie sie nicht akzeptieren, installieren und verwenden Sie die Anwendung nicht, und entfernen Sie sie, falls sie bereits installiert ist.',
  ],
  sections: [
    {
      title: '1. Lizenzeinräumung',
      paragraphs: [
        'Orbelwerks räumt Ihnen nach den Bestimmungen dieses Vertrags eine nicht ausschliessliche, nicht übertragbare Lizenz zur Nutzung der Anwendung ein. Die Lizenz gilt pro Benutzer: Sie dürfen die Anwendung auf den Computern installieren, die Ihnen gehören oder über die Sie verfügen, und sie für private oder berufliche Zwecke nutzen, auch um Layouts für Ihre Kunden zu gestalten. Jede weitere Person, welche die Anwendung nutzt, benötigt eine eigene Lizenz.',
        'Die Anwendung wird lizenziert, nicht verkauft. Alle Rechte an der Anwendung, die Ihnen dieser Vertrag nicht ausdrücklich einräumt, verbleiben bei Orbelwerks.',
        'Die Designs, die Sie erstellen, gehören Ihnen. Die Player-Programme, welche die Anwendung aus Ihren Designs erzeugt, dürfen Sie uneingeschränkt auf allen BrightSign-Playern einsetzen, die Sie betreiben.',
      ],
    },
    {
      title: '2. Einschränkungen',
      paragraphs: [
        'Sie dürfen die Anwendung weder zurückentwickeln (Reverse Engineering), dekompilieren oder disassemblieren noch auf andere Weise versuchen, ihren Quellcode zu ermitteln, es sei denn, das anwendbare Recht erlaubt dies ungeachtet dieser Einschränkung ausdrücklich, und nur in diesem Umfang.',
        'Sie dürfen die Anwendung oder Ihre Lizenz weder verkaufen, vermieten, verleihen oder unterlizenzieren noch auf andere Weise an Dritte weitergeben. Urheberrechtsvermerke, Marken und andere Schutzrechtshinweise in der Anwendung dürfen Sie weder entfernen noch verändern.',
      ],
    },
    {
      title: '3. Open-Source-Komponenten',
      paragraphs: [
        'Die Anwendung enthält Open-Source-Komponenten von Dritten. Jede dieser Komponenten steht unter ihrer eigenen Lizenz und nicht unter diesem Vertrag. Die Komponenten und ihre Lizenzen sind in der Anwendung unter «Credits» aufgeführt.',
        'Dieser Vertrag schränkt die Rechte, die Ihnen diese Lizenzen gewähren, in keiner Weise ein, einschliesslich eines allfälligen Anspruchs auf den Quellcode einer Komponente. Widerspricht eine Open-Source-Lizenz diesem Vertrag, geht für die betreffende Komponente die Open-Source-Lizenz vor.',
      ],
    },
    {
      title: '4. Ihre Inhalte',
      paragraphs: [
        'Die Anwendung zeigt die Webseiten, RSS-Feeds, Bilder und Videostreams an, die Sie auswählen – in der Vorschau und nach dem Hochladen auf Ihren Playern. Diese Inhalte werden von Orbelwerks weder bereitgestellt noch geprüft oder kontrolliert; Orbelwerks ist für sie nicht verantwortlich.',
        'Sie sind dafür verantwortlich, ausschliesslich lizenzierte Inhalte anzuzeigen. Stellen Sie vor der Anzeige einer Seite, eines Feeds, eines Bildes oder eines Streams sicher, dass Sie über die nötigen Rechte für den Ort und die Art der Wiedergabe verfügen – die öffentliche Wiedergabe erfordert oft eine eigene Lizenz – und dass die Anzeige mit dem geltenden Recht und den Bedingungen des jeweiligen Anbieters vereinbar ist. Dies gilt auch, wenn Sie Optionen verwenden, welche die Darstellung einer Seite verändern, etwa «Cookie-Banner ausblenden».',
      ],
    },
    {
      title: '5. Marke BrightSign',
      paragraphs: [
        'BrightSign ist eine Marke der BrightSign LLC. Quorvanta Signage ist eine unabhängige Anwendung für BrightSign-Player. Orbelwerks ist weder mit der BrightSign LLC verbunden noch wird es von ihr unterstützt. Andere Produkt- und Firmennamen können Marken ihrer jeweiligen Inhaber sein.',
        'Für Ihre BrightSign-Player und deren Software gelten weiterhin die Bedingungen der BrightSign LLC. Für die Player selbst leistet Orbelwerks weder Support noch Gewähr.',
      ],
    },
    {
      title: '6. Daten und Datenschutz',
      paragraphs: [
        'Ihre Designs, Ihre Player-Liste und Ihre Einstellungen werden auf Ihrem Computer gespeichert. Die Passwörter Ihrer Player werden im Passwortspeicher Ihres Systems abgelegt, nicht in der Einstellungsdatei. Orbelwerks erhält keine dieser Daten, es sei denn, Sie senden wie unten beschrieben Feedback.',
        'Die Anwendung verbindet sich mit den Playern, die Sie einrichten, um Ihre Designs hochzuladen und deren Geräteinformationen abzurufen; mit den Webseiten, Feeds und Streams, die Sie eingeben, um sie in der Vorschau anzuzeigen; sowie mit dem Update-Server und der Neuigkeiten-Seite von Orbelwerks, um beim Start nach Updates zu suchen, ein Update herunterzuladen, wenn Sie es installieren möchten, und die Seite «Neuigkeiten» anzuzeigen. Wie bei jeder Verbindung über das Internet sehen die angesprochenen Server die Netzwerkadresse Ihres Computers. Seiten und Feeds, die Sie eingeben, können ihrerseits Inhalte von anderen Websites laden; darüber bestimmen deren Anbieter.',
        'Feedback wird nur gesendet, wenn Sie es selbst über das Formular «Feedback» absenden. Die Nachricht enthält, was Sie eingeben – Ihren Namen, Ihre E-Mail-Adresse, Ihre Firma, den Betreff, den Text und allfällige eingefügte Bilder –, sowie als Anhang Ihre Einstellungen, aus denen alle Player-Passwörter entfernt sind. Die Einstellungen enthalten zum Beispiel die Namen, Netzwerkadressen und Benutzernamen Ihrer Player; sie helfen Orbelwerks, Probleme nachzuvollziehen. Orbelwerks verwendet Feedback nur, um Ihnen zu antworten und die Anwendung zu verbessern.',
      ],
    },
    {
      title: '7. Updates',
      paragraphs: [
        'Die Anwendung prüft beim Start, ob ein Update verfügbar ist, und zeigt in diesem Fall «Update verfügbar» an; mit «Nach Updates suchen» können Sie jederzeit selbst prüfen. Ein Update wird nur auf Ihre Veranlassung heruntergeladen und installiert.',
        'Für Updates gilt dieser Vertrag, sofern ihnen keine eigenen Bedingungen beiliegen. Updates können Funktionen ändern oder entfernen. Orbelwerks ist berechtigt, aber nicht verpflichtet, Updates, neue Funktionen oder Support bereitzustellen.',
      ],
    },
    {
      title: '8. Keine Gewährleistung',
      paragraphs: [
        'Die Anwendung wird «wie besehen» und «wie verfügbar» bereitgestellt. Soweit nach anwendbarem Recht zulässig, schliesst Orbelwerks jede ausdrückliche oder stillschweigende Gewährleistung aus, einschliesslich der Gewährleistung der Marktgängigkeit, der Eignung für einen bestimmten Zweck und der Nichtverletzung von Rechten Dritter.',
        'Insbesondere gewährleistet Orbelwerks nicht, dass die Anwendung fehlerfrei und ohne Unterbrechung läuft, dass sie mit jedem Player-Modell, jeder Firmware-Version und jedem Netzwerk funktioniert oder dass Seiten, Feeds und Streams Dritter wie beabsichtigt angezeigt werden. Prüfen Sie jedes Design auf einem Player, bevor Sie sich im Betrieb darauf verlassen.',
      ],
    },
    {
      title: '9. Haftungsbeschränkung',
      paragraphs: [
        'Soweit nach anwendbarem Recht zulässig, haftet Orbelwerks nicht für indirekte Schäden, Neben- oder Folgeschäden – etwa entgangenen Gewinn, Datenverlust, den Ausfall Ihrer Player oder Bildschirme oder die Kosten von Ersatzlösungen –, die aus der Nutzung oder der Unmöglichkeit der Nutzung der Anwendung entstehen.',
        'Diese Beschränkung gilt weder für die Haftung für Vorsatz oder grobe Fahrlässigkeit noch für eine andere Haftung, die nach zwingendem Recht nicht ausgeschlossen oder beschränkt werden kann.',
      ],
    },
    {
      title: '10. Beendigung',
      paragraphs: [
        'Dieser Vertrag gilt, bis er beendet wird. Sie können ihn jederzeit beenden, indem Sie die Anwendung deinstallieren und alle Kopien davon löschen. Ihre Lizenz erlischt automatisch und ohne Ankündigung, wenn Sie gegen eine Bestimmung dieses Vertrags verstossen.',
        'Mit dem Ende des Vertrags müssen Sie die Nutzung der Anwendung einstellen und alle Kopien davon löschen. Die Abschnitte «Open-Source-Komponenten», «Keine Gewährleistung», «Haftungsbeschränkung» und «Anwendbares Recht» gelten über die Beendigung hinaus.',
      ],
    },
    {
      title: '11. Anwendbares Recht',
      paragraphs: [
        'Dieser Vertrag untersteht schweizerischem Recht unter Ausschluss der Kollisionsnormen und des Übereinkommens der Vereinten Nationen über Verträge über den internationalen Warenkauf. Gerichtsstand ist der Sitz von Orbelwerks in der Schweiz, soweit zwingendes Recht nichts anderes vorsieht.',
        'Sind Sie Konsument oder Konsumentin, bleibt Ihnen der Schutz der zwingenden Bestimmungen des Rechts des Staates erhalten, in dem Sie Ihren gewöhnlichen Aufenthalt haben.',
        'Sollte eine Bestimmung dieses Vertrags unwirksam sein oder werden, bleiben die übrigen Bestimmungen in Kraft. Dieser Vertrag bildet die gesamte Vereinbarung zwischen Ihnen und Orbelwerks über die Anwendung. Er liegt in mehreren Sprachen vor; bei Abweichungen ist die englische Fassung massgebend.',
      ],
    },
    {
      title: '12. Kontakt',
      paragraphs: [
        'Bei Fragen zu diesem Vertrag wenden Sie sich bitte über das Formular «Feedback» im Menü der Anwendung an Orbelwerks.',
      ],
    },
  ],
  copyright: '© Orbelwerks. Alle Rechte vorbehalten.',
};
