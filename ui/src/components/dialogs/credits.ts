// The open-source components this program is built from and ships with,
// as the build links and bundles them.
export interface Credit {
  name: string;
  licence: string;
  use: string;
  copyright: string;
  note: string;
}

export const CREDITS: readonly Credit[] = [
  {
    name: 'Inter',
    licence: 'OFL-1.1',
    use: 'The typeface of the whole interface (variable, upright and italic).',
    copyright: 'Copyright © 2016 The Inter Project Authors',
    note: 'SIL Open Font License 1.1; bundled from the @fontsource-variable/inter package.',
  },
  {
    name: 'WebKitGTK',
    licence: 'LGPL-2.1 / BSD-2-Clause',
    use: 'The web view that shows the interface and the previews.',
    copyright: 'Copyright © Apple Inc., Igalia S.L. and the WebKit contributors',
    note: 'GNU Lesser General Public License 2.1 and BSD licences; linked dynamically from the system.',
  },
  {
    name: 'GTK 3 and GLib',
    licence: 'LGPL-2.1+',
    use: 'The window, native file dialogs and the main loop.',
    copyright: 'Copyright © the GTK and GLib teams',
    note: 'GNU Lesser General Public License 2.1 or later; linked dynamically from the system.',
  },
  {
    name: 'GStreamer',
    licence: 'LGPL-2.1+',
    use: 'Video decoding for the video previews in the web view.',
    copyright: 'Copyright © the GStreamer developers',
    note: 'GNU Lesser General Public License 2.1 or later; installed from the system.',
  },
  {
    name: 'hls.js',
    licence: 'Apache-2.0',
    use: 'Plays HLS streams in video previews.',
    copyright: 'Copyright © Dailymotion and the hls.js contributors',
    note: 'Apache License 2.0; loaded only when a preview needs it.',
  },
  {
    name: 'mpegts.js',
    licence: 'Apache-2.0',
    use: 'Plays live MPEG-TS streams in video previews.',
    copyright: 'Copyright © Bilibili and the mpegts.js contributors',
    note: 'Apache License 2.0; loaded only when a preview needs it.',
  },
  {
    name: 'Preact and Preact Signals',
    licence: 'MIT',
    use: 'Renders the interface and keeps its state.',
    copyright: 'Copyright © Jason Miller and the Preact contributors',
    note: 'MIT License.',
  },
  {
    name: 'libcurl',
    licence: 'curl',
    use: 'HTTP(S) to players, feeds and pages; the feedback mail over SMTPS.',
    copyright: 'Copyright © Daniel Stenberg and the curl contributors',
    note: 'curl license (MIT-style).',
  },
  {
    name: 'OpenSSL',
    licence: 'Apache-2.0',
    use: 'TLS, SHA-256 and the digest hashes.',
    copyright: 'Copyright © The OpenSSL Project Authors',
    note: 'Apache License 2.0.',
  },
  {
    name: 'libsecret',
    licence: 'LGPL-2.1+',
    use: 'Keeps the players’ passwords in the system’s secret service.',
    copyright: 'Copyright © the libsecret authors',
    note: 'GNU Lesser General Public License 2.1 or later.',
  },
  {
    name: 'libzip and zlib',
    licence: 'BSD-3-Clause / Zlib',
    use: 'Reads and writes .sig project files; the one-pixel colour image.',
    copyright: 'Copyright © Dieter Baron and Thomas Klausner; © Jean-loup Gailly and Mark Adler',
    note: 'BSD 3-Clause License; zlib License.',
  },
  {
    name: 'JSON for Modern C++ and {fmt}',
    licence: 'MIT',
    use: 'Reads and writes JSON, formats texts.',
    copyright: 'Copyright © Niels Lohmann; © Victor Zverovich',
    note: 'MIT License.',
  },
  {
    name: 'libxml2',
    licence: 'MIT',
    use: 'Parses news feeds for the preview.',
    copyright: 'Copyright © Daniel Veillard and the libxml2 contributors',
    note: 'MIT License.',
  },
];
