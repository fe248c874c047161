import type { Eula } from './types';

export const en: Eula = {
  intro: [
    'This End-User Licence Agreement (the “Agreement”) is a legal agreement between you – as an individual or on behalf of the organisation you represent – and Orbelwerks for the Quorvanta Signage application, including its updates and accompanying documentation (the “Application”).',
    'By installing or using the Application, you accept the terms of this Agreement. If you do not accept them, do not install or use the Application, and remove it if it is already installed.',
  ],
  sections: [
    {
      title: '1. Grant of Licence',
      paragraphs: [
        'Orbelwerks grants you a non-exclusive, non-transferable licence to use the Application under the terms of this Agreement. The licence is granted per user: you may install the Application on the computers you own or control and use it for private or professional purposes, including designing layouts for your clients. Each additional person who uses the Application needs a licence of their own.',
        'The Application is licensed, not sold. Orbelwerks retains all rights in the Application that this Agreement does not expressly grant to you.',
        'The designs you create are yours. You may use the player programs that the Application generates from your designs without restriction on any BrightSign players you operate.',
      ],
    },
    {
      title: '2. Restrictions',
      paragraphs: [
        'You may not reverse engineer, decompile or disassemble the Application, or otherwise attempt to derive its source code, except where and to the extent that applicable law expressly permits this despite this restriction.',
        'You may not sell, rent, lease, lend, sublicense or otherwise pass on the Application or your licence to third parties. You may not remove or alter copyright notices, trademarks or other proprietary notices in the Application.',
      ],
    },
    {
      title: '3. Open-Source Components',
      paragraphs: [
        'The Application contains open-source components from third parties. Each of these components is licensed under its own licence, not under this Agreement. The components and their licences are listed under “Credits” in the Application.',
        'Nothing in this Agreement limits the rights that those licences grant you, including any right to receive the source code of a component. Where an open-source licence conflicts with this Agreement, the open-source licence prevails for the component concerned.',
      ],
    },
    {
      title: '4. Your Content',
      paragraphs: [
        'The Application shows the web pages, RSS feeds, images and video streams that you choose – in its preview and, after an upload, on your players. Orbelwerks does not provide, check or control this content and is not responsible for it.',
        'You are responsible for showing licensed content only. Before you display a page, feed, image or stream, make sure that you hold the rights needed for the place and manner in which it is shown – public display often requires a licence of its own – and that showing it complies with the law and with the terms of its provider. This also applies when you use options that change how a page is presented, such as “Hide cookie banners”.',
      ],
    },
    {
      title: '5. BrightSign Trademark',
      paragraphs: [
        'BrightSign is a trademark of BrightSign LLC. Quorvanta Signage is an independent application for BrightSign players. Orbelwerks is neither affiliated with nor endorsed by BrightSign LLC. Other product and company names may be trademarks of their respective owners.',
        'Your BrightSign players and their software remain subject to the terms of BrightSign LLC. Orbelwerks provides neither support nor any warranty for the players themselves.',
      ],
    },
    {
      title: '6. Data and Privacy',
      paragraphs: [
        'Your designs, your list of players and your settings are stored on your computer. The passwords of your players are kept in your system’s credential store, not in the settings file. Orbelwerks receives none of this data unless you send feedback as described below.',
        'The Application connects to: the players you configure, to upload your designs and read their device information; the web pages, feeds and streams you enter, to show them in the preview; and the update server and news page of Orbelwerks, to check for updates at start-up, to download an update when you choose to install it, and to show the “News” page. As with any connection over the internet, the servers contacted see your computer’s network address. Pages and feeds you enter may in turn load content from other sites; this is controlled by their providers.',
        'Feedback is sent only when you send it yourself with the “Feedback” form. The message contains what you enter – your name, e-mail address, company, subject, text and any images you insert – and, as an attachment, your settings with all player passwords removed. The settings include, for example, the names, network addresses and user names of your players; they help Orbelwerks reproduce problems. Orbelwerks uses feedback only to answer you and to improve the Application.',
      ],
    },
    {
      title: '7. Updates',
      paragraphs: [
        'The Application checks at start-up whether an update is available and, if so, shows “Update available”; you can also check at any time with “Check for Update”. An update is downloaded and installed only at your request.',
        'Updates are governed by this Agreement unless they come with terms of their own. Updates may change or remove features. Orbelwerks may, but is not obliged to, provide updates, new features or support.',
      ],
    },
    {
      title: '8. No Warranty',
      paragraphs: [
        'The Application is provided “as is” and “as available”. To the extent permitted by applicable law, Orbelwerks excludes all warranties, express or implied, including warranties of merchantability, fitness for a particular purpose and non-infringement.',
        'In particular, Orbelwerks does not warrant that the Application is free of errors or runs without interruption, that it works with every player model, firmware version or network, or that third-party pages, feeds and streams are shown as intended. Check every design on a player before you rely on it in operation.',
      ],
    },
    {
      title: '9. Limitation of Liability',
      paragraphs: [
        'To the extent permitted by applicable law, Orbelwerks is not liable for indirect, incidental or consequential damages – such as lost profits, lost data, the failure of your players or screens, or the cost of substitute solutions – arising from the use of, or the inability to use, the Application.',
        'This limitation does not apply to liability for intent or gross negligence, nor to any other liability that cannot be excluded or limited under mandatory law.',
      ],
    },
    {
      title: '10. Termination',
      paragraphs: [
        'This Agreement remains in effect until it is terminated. You may terminate it at any time by uninstalling the Application and deleting all copies of it. Your licence ends automatically, without notice, if you breach any term of this Agreement.',
        'When the Agreement ends, you must stop using the Application and delete all copies of it. The sections “Open-Source Components”, “No Warranty”, “Limitation of Liability” and “Governing Law” remain in effect after termination.',
      ],
    },
    {
      title: '11. Governing Law',
      paragraphs: [
        'This Agreement is governed by Swiss law, excluding its conflict-of-law rules and the United Nations Convention on Contracts for the International Sale of Goods. The place of jurisdiction is the registered office of Orbelwerks in Switzerland, unless mandatory law provides otherwise.',
        'If you are a consumer, you keep the protection of the mandatory provisions of the law of the country in which you have your habitual residence.',
        'If any provision of this Agreement is or becomes invalid, the remaining provisions remain in force. This Agreement is the entire agreement between you and Orbelwerks concerning the Application. It is available in several languages; in the event of any discrepancy, the English version prevails.',
      ],
    },
    {
      title: '12. Contact',
      paragraphs: [
        'If you have questions about this Agreement, please contact Orbelwerks through the “Feedback” form in the application’s menu.',
      ],
    },
  ],
  copyright: '© Orbelwerks. All rights reserved.',
};
