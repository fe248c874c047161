// Runs the scripts that autorun.brs injects into player web pages in a real Chromium, against
// feeds and pages served on 127.0.0.1. The script text comes from the C++ constants
// (print_page_template), so what is tested is what the generator writes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const TOOL = process.env.QS_PRINT_PAGE_TEMPLATE;
const CHROMIUM = process.env.QS_CHROMIUM || '/usr/bin/chromium';
assert.ok(TOOL, 'QS_PRINT_PAGE_TEMPLATE must name the print_page_template program');

const template = (name) => execFileSync(TOOL, [name], { encoding: 'utf8' });
const RSS = template('rss');
const POPUP = template('popup');
const RELOAD = template('reload');

// ---- filling the RSS placeholders the way the generator does ----

const SIZE_VH = { extraSmall: '1.44', small: '2.70', medium: '3.96', large: '5.22', extraLarge: '6.66' };

function jsQuoted(s) {
  return "'" + s.replace(/\\/g, '\\\\').replace(/'/g, "\\'").replace(/\n/g, '\\n').replace(/\r/g, '\\r') + "'";
}

function rssScript({ feed, rotateMs = 300, mode = 'top', titleSize = 'medium', leadSize = 'medium', margin = 0 }) {
  const bottom = mode === 'top' || mode === 'background' || margin !== -1;
  const values = [
    ['__FEED_URL__', jsQuoted(feed)],
    ['__TITLE_SIZE_VH__', SIZE_VH[titleSize]],
    ['__LEAD_SIZE_VH__', SIZE_VH[leadSize]],
    ['__ROTATE_MS__', String(rotateMs)],
    ['__PICTURE_LOCATION__', `'${mode}'`],
    ['__BOTTOM_MARGIN_PX__', String(bottom && margin > 0 ? margin : 0)],
    ['__RSS_TEXT_JUSTIFY__', bottom ? 'flex-end' : 'center'],
  ];
  let s = RSS;
  for (const [k, v] of values) s = s.split(k).join(v);
  assert.ok(!s.includes('__'), 'every placeholder filled');
  return s;
}

// ---- feeds ----

const esc = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

function rss2({ title = 'Channel', logo = '', items }) {
  const image = logo ? `<image><title>Logo</title><url>${logo}</url><link>http://example.test/</link></image>` : '';
  const body = items
    .map(
      (it) =>
        `<item><title>${esc(it.title)}</title>` +
        (it.desc !== undefined ? `<description>${esc(it.desc)}</description>` : '') +
        (it.extra || '') +
        `</item>`,
    )
    .join('\n');
  return (
    `<?xml version="1.0" encoding="UTF-8"?>\n<rss version="2.0" xmlns:media="http://search.yahoo.com/mrss/" ` +
    `xmlns:content="http://purl.org/rss/1.0/modules/content/"><channel><title>${esc(title)}</title>` +
    `<link>http://example.test/</link>${image}\n${body}\n</channel></rss>`
  );
}

const numbered = (prefix, n) =>
  Array.from({ length: n }, (_, i) => ({ title: `${prefix} ${i + 1}`, desc: `Lead of ${prefix} ${i + 1}` }));

const RSS1 = `<?xml version="1.0"?>
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/"
  xmlns:dc="http://purl.org/dc/elements/1.1/">
  <channel rdf:about="http://example.test/rdf">
    <title>RDF   Source</title>
    <link>http://example.test/</link>
    <description>An RSS 1.0 channel</description>
    <items><rdf:Seq><rdf:li rdf:resource="http://example.test/1"/><rdf:li rdf:resource="http://example.test/2"/></rdf:Seq></items>
  </channel>
  <item rdf:about="http://example.test/1">
    <title>RDF first</title><link>http://example.test/1</link>
    <description>First &lt;em&gt;RDF&lt;/em&gt; lead</description><dc:date>2024-01-01</dc:date>
  </item>
  <item rdf:about="http://example.test/2">
    <title>RDF second</title><link>http://example.test/2</link>
    <description>Second lead</description>
  </item>
</rdf:RDF>`;

function atom(base) {
  return `<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom" xmlns:media="http://search.yahoo.com/mrss/">
  <title>Atom Source</title>
  <icon>${base}/icon.png</icon>
  <logo>${base}/logo-unused.png</logo>
  <id>urn:x</id>
  <entry><title>Atom one</title><summary>Plain summary</summary>
    <content type="html">&lt;p&gt;Ignored&lt;/p&gt;&lt;img src="${base}/not-this.jpg"&gt;</content></entry>
  <entry><title type="html">Atom two</title>
    <content type="html">&lt;p&gt;Content   &lt;b&gt;lead&lt;/b&gt;&lt;/p&gt;&lt;img src="${base}/content.jpg"&gt;</content></entry>
  <entry><title>Atom three</title><summary>Thumb</summary><media:thumbnail url="${base}/thumb.jpg"/></entry>
</feed>`;
}

// ---- the server ----

let server;
let base;
let deadUrl;
const hits = new Map(); // path -> number of requests
const routes = new Map(); // path -> (count) => {status, type, body, delayMs}

function route(p, fn) {
  routes.set(p, fn);
}
const hitsOf = (p) => hits.get(p) || 0;
const xml = (body) => ({ status: 200, type: 'application/xml', body });
const html = (body) => ({ status: 200, type: 'text/html', body });

function startServer() {
  server = http.createServer((req, res) => {
    const p = new URL(req.url, 'http://x').pathname;
    const n = hitsOf(p) + 1;
    hits.set(p, n);
    const fn = routes.get(p);
    const answer = fn ? fn(n) : { status: 404, type: 'text/plain', body: 'not found' };
    const send = () => {
      // The player's page fetches feeds from other origins.
      res.writeHead(answer.status, {
        'Content-Type': answer.type,
        'Access-Control-Allow-Origin': '*',
        'Cache-Control': 'no-store',
      });
      res.end(answer.body);
    };
    if (answer.delayMs) setTimeout(send, answer.delayMs);
    else send();
  });
  return new Promise((resolve) =>
    server.listen(0, '127.0.0.1', () => {
      base = `http://127.0.0.1:${server.address().port}`;
      resolve();
    }),
  );
}

async function closedPortUrl() {
  const s = http.createServer();
  await new Promise((r) => s.listen(0, '127.0.0.1', r));
  const url = `http://127.0.0.1:${s.address().port}/feed.xml`;
  await new Promise((r) => s.close(r));
  return url;
}

// ---- the browser ----

let context;
let profileDir;

before(async () => {
  await startServer();
  deadUrl = await closedPortUrl();
  profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'qs-chromium-'));
  context = await chromium.launchPersistentContext(profileDir, {
    executablePath: CHROMIUM,
    headless: true,
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
});

after(async () => {
  if (context) await context.close();
  if (server) {
    server.closeAllConnections();
    await new Promise((r) => server.close(r));
  }
  if (profileDir) fs.rmSync(profileDir, { recursive: true, force: true });
});

// Everything the card shows, read in the page. Rotation goes on while the test looks, so
// item-specific checks use the snapshots taken in the page at each change of title.
function readCard() {
  const $ = (id) => document.getElementById(id);
  const shown = (id) => getComputedStyle($(id)).display !== 'none';
  return {
    root: shown('rss-root'),
    status: shown('rss-status'),
    statusDisplay: getComputedStyle($('rss-status')).display,
    statusText: $('rss-status').textContent,
    className: $('rss-root').className,
    title: $('rss-title').textContent,
    lead: $('rss-lead').textContent,
    picture: shown('rss-img') ? $('rss-img').getAttribute('src') : null,
    logo: shown('rss-source-logo') ? $('rss-source-logo').getAttribute('src') : null,
    sourceName: $('rss-source-name').textContent,
  };
}

// A blank page (the player gives RSS widgets "about:blank") that records every item it shows.
async function rssPage(options) {
  const page = await context.newPage();
  await page.evaluate((readCardSource) => {
    const read = new Function('return (' + readCardSource + ')();');
    window.__shots = [];
    new MutationObserver(() => {
      const t = document.getElementById('rss-title');
      const last = window.__shots[window.__shots.length - 1];
      if (t && t.textContent && (!last || last.title !== t.textContent)) {
        window.__shots.push({ ...read(), at: performance.now() });
      }
    }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
  }, readCard.toString());
  await page.evaluate(rssScript(options));
  return page;
}

const card = (page) => page.evaluate(readCard);

// The card as it was when the item with this title first came up.
async function shot(page, title, timeout = 5000) {
  const handle = await page.waitForFunction((t) => window.__shots.find((s) => s.title === t), title, { timeout });
  return handle.jsonValue();
}

const waitTitle = (page, text, timeout = 5000) =>
  page.waitForFunction((t) => document.getElementById('rss-title')?.textContent === t, text, { timeout });

const waitHidden = (page, timeout = 5000) =>
  page.waitForFunction(
    () =>
      getComputedStyle(document.getElementById('rss-root')).display === 'none' &&
      getComputedStyle(document.getElementById('rss-status')).display === 'none',
    null,
    { timeout },
  );

const titles = (page) => page.evaluate(() => window.__shots.map((t) => t.title));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const post = (page, data) => page.evaluate((d) => window.postMessage(d, '*'), data);

// ---- tests ----

// A stuck page or browser fails its test instead of holding up the whole run.
const LIMIT = { timeout: 30000 };

test('RSS 2.0: items, leads, pictures from each source, logo and source name', LIMIT, async () => {
  route('/rss2.xml', () =>
    xml(
      rss2({
        title: 'News\n   Desk',
        logo: `${base}/logo.png`,
        items: [
          {
            title: 'Enclosure',
            desc: '<p>Hello   <b>world</b></p>\n<p>again</p><img src="' + base + '/desc-not-used.jpg">',
            extra:
              `<enclosure url="${base}/audio.mp3" type="audio/mpeg" length="1"/>` +
              `<enclosure url="${base}/enc.jpg" type="image/jpeg" length="1"/>` +
              `<media:content url="${base}/media-not-used.jpg"/>`,
          },
          {
            title: 'Media content',
            desc: 'Second',
            extra: `<media:content url="${base}/media.jpg" medium="image"/><media:thumbnail url="${base}/t.jpg"/>`,
          },
          { title: 'Thumbnail', desc: 'Third', extra: `<media:thumbnail url="${base}/thumb.jpg"/>` },
          { title: 'From HTML', desc: `<div>Fourth <img src="${base}/inline.jpg" alt="x"></div>` },
          {
            title: 'Encoded',
            desc: '',
            extra: '<content:encoded><![CDATA[<p>Encoded &amp; lead</p>]]></content:encoded>',
          },
        ],
      }),
    ),
  );
  const page = await rssPage({ feed: `${base}/rss2.xml`, mode: 'left', rotateMs: 400 });
  let c = await shot(page, 'Enclosure');
  assert.equal(c.root, true);
  assert.equal(c.status, false);
  assert.equal(c.className, 'rss-left');
  assert.equal(c.lead, 'Hello world again');
  assert.equal(c.picture, `${base}/enc.jpg`);
  assert.equal(c.logo, `${base}/logo.png`);
  assert.equal(c.sourceName, 'News Desk');

  const expected = [
    ['Media content', 'Second', `${base}/media.jpg`],
    ['Thumbnail', 'Third', `${base}/thumb.jpg`],
    ['From HTML', 'Fourth', `${base}/inline.jpg`],
    ['Encoded', 'Encoded & lead', null],
  ];
  for (const [title, lead, picture] of expected) {
    c = await shot(page, title);
    assert.equal(c.lead, lead, title);
    assert.equal(c.picture, picture, title);
  }
  await page.close();
});

test('RSS 1.0 and Atom feeds', LIMIT, async () => {
  route('/rss1.xml', () => xml(RSS1));
  route('/atom.xml', () => xml(atom(base)));

  let page = await rssPage({ feed: `${base}/rss1.xml`, mode: 'top', rotateMs: 300 });
  let c = await shot(page, 'RDF first');
  assert.equal(c.lead, 'First RDF lead');
  assert.equal(c.sourceName, 'RDF Source');
  assert.equal(c.picture, null);
  assert.equal((await shot(page, 'RDF second')).lead, 'Second lead');
  await page.close();

  page = await rssPage({ feed: `${base}/atom.xml`, mode: 'background', rotateMs: 300 });
  c = await shot(page, 'Atom one');
  assert.equal(c.className, 'rss-background');
  assert.equal(c.sourceName, 'Atom Source');
  assert.equal(c.logo, `${base}/icon.png`);
  assert.equal(c.lead, 'Plain summary');
  assert.equal(c.picture, null);
  c = await shot(page, 'Atom two');
  assert.equal(c.lead, 'Content lead');
  assert.equal(c.picture, `${base}/content.jpg`);
  c = await shot(page, 'Atom three');
  assert.equal(c.picture, `${base}/thumb.jpg`);
  await page.close();
});

test('rotation order, and the feed is read again when the last item comes up', LIMIT, async () => {
  const rotateMs = 700;
  // Every read of the feed gives a new edition: A, then B, then C ...
  route('/lap.xml', (n) => xml(rss2({ items: numbered(String.fromCharCode(64 + n), 3) })));
  const page = await rssPage({ feed: `${base}/lap.xml`, rotateMs });
  await waitTitle(page, 'A 2');
  assert.equal(hitsOf('/lap.xml'), 1, 'no read before the lap ends');
  await waitTitle(page, 'C 1', 6 * rotateMs + 3000);
  const seen = await page.evaluate(() => window.__shots);
  assert.deepEqual(
    seen.slice(0, 7).map((t) => t.title),
    ['A 1', 'A 2', 'A 3', 'B 1', 'B 2', 'B 3', 'C 1'],
  );
  // B 1 right after A 3: the new edition replaced the last item as soon as it had loaded,
  // before the next tick (which would have shown A 1 again).
  // Ticks run from start-up, not from the first load, so measure between two ticks.
  assert.ok(seen[2].at - seen[1].at >= rotateMs * 0.5, `A 2 to A 3 took ${seen[2].at - seen[1].at} ms`);
  await page.close();
});

test('a feed of 20 items rotates through the first 12 only', LIMIT, async () => {
  route('/twenty.xml', () => xml(rss2({ items: numbered('Item', 20) })));
  const page = await rssPage({ feed: `${base}/twenty.xml`, rotateMs: 100 });
  await page.waitForFunction(() => window.__shots.filter((t) => t.title === 'Item 1').length >= 2, null, {
    timeout: 8000,
  });
  const seen = await titles(page);
  const lap = Array.from({ length: 12 }, (_, i) => `Item ${i + 1}`);
  assert.deepEqual(seen.slice(0, 13), [...lap, 'Item 1']);
  assert.ok(!seen.includes('Item 13'));
  await page.close();
});

test('"Loading..." while the first read runs, "No items in feed" for an empty feed', LIMIT, async () => {
  route('/slow.xml', () => ({ ...xml(rss2({ items: numbered('Slow', 2) })), delayMs: 1500 }));
  route('/empty.xml', () => xml(rss2({ title: 'Empty', items: [] })));

  let page = await rssPage({ feed: `${base}/slow.xml` });
  let c = await card(page);
  assert.equal(c.statusText, 'Loading...');
  assert.equal(c.statusDisplay, 'flex');
  assert.equal(c.root, false);
  await waitTitle(page, 'Slow 1');
  c = await card(page);
  assert.equal(c.root, true);
  assert.equal(c.status, false);
  await page.close();

  page = await rssPage({ feed: `${base}/empty.xml` });
  await page.waitForFunction(() => document.getElementById('rss-status').textContent === 'No items in feed');
  c = await card(page);
  assert.equal(c.statusDisplay, 'flex');
  assert.equal(c.root, false);
  await page.close();
});

test('a failed read hides the whole card', LIMIT, async () => {
  route('/error.xml', () => ({ status: 500, type: 'application/xml', body: rss2({ items: numbered('E', 2) }) }));
  route('/broken.xml', () => xml('<rss><channel><title>Broken</title><item><title>x</item></channel>'));
  for (const feed of [`${base}/error.xml`, `${base}/broken.xml`, deadUrl, `${base}/missing.xml`]) {
    const page = await rssPage({ feed });
    await waitHidden(page);
    const c = await card(page);
    assert.equal(c.title, '', feed);
    await page.close();
  }
});

test('feedUrl from the live variables switches, hides and restores the card', LIMIT, async () => {
  route('/alpha.xml', () => xml(rss2({ title: 'Alpha', items: numbered('Alpha', 2) })));
  route('/beta.xml', () => xml(rss2({ title: 'Beta', items: numbered('Beta', 2) })));
  const rotateMs = 300;
  const page = await rssPage({ feed: `${base}/alpha.xml`, rotateMs });
  await waitTitle(page, 'Alpha 1');

  // Messages of another shape are ignored.
  const betaUrl = `${base}/beta.xml`;
  for (const message of [
    { source: 'other', type: 'variables', data: { feedUrl: betaUrl } },
    { source: 'brightsign-kiosk', type: 'other', data: { feedUrl: betaUrl } },
    { source: 'brightsign-kiosk', type: 'variables', data: { feedUrl: 42 } },
    { source: 'brightsign-kiosk', type: 'variables' },
    'feedUrl',
    null,
  ]) {
    await post(page, message);
  }
  await sleep(200);
  assert.equal(hitsOf('/beta.xml'), 0);

  await post(page, { source: 'brightsign-kiosk', type: 'variables', data: { feedUrl: betaUrl, other: 1 } });
  await waitTitle(page, 'Beta 1');
  assert.equal((await card(page)).sourceName, 'Beta');

  // The empty address hides the card, and it stays hidden through a full lap and its re-read.
  await post(page, { source: 'brightsign-kiosk', type: 'variables', data: { feedUrl: '' } });
  await waitHidden(page);
  await sleep(3 * rotateMs);
  const c = await card(page);
  assert.equal(c.root, false);
  assert.equal(c.status, false);

  await post(page, { source: 'brightsign-kiosk', type: 'variables', data: { feedUrl: `${base}/alpha.xml` } });
  await page.waitForFunction(() => getComputedStyle(document.getElementById('rss-root')).display === 'flex');
  assert.match((await card(page)).title, /^Alpha /);
  assert.equal((await card(page)).sourceName, 'Alpha');
  await page.close();
});

test('a failed read leaves the card hidden until a later read succeeds', LIMIT, async () => {
  route('/flaky.xml', (n) => (n === 2 ? { status: 503, type: 'text/plain', body: 'busy' } : xml(rss2({ items: numbered('F' + n, 2) }))));
  const page = await rssPage({ feed: `${base}/flaky.xml`, rotateMs: 600 });
  await waitTitle(page, 'F1 2'); // last item: second read (503) starts
  await waitHidden(page);
  // The next lap still rotates the old items in the hidden card and reads again at its end.
  await waitTitle(page, 'F3 1', 3000);
  assert.equal((await card(page)).root, true);
  await page.close();
});

test('pictures, text anchoring and sizes by picture location', LIMIT, async () => {
  route('/pics.xml', () =>
    xml(
      rss2({
        items: [1, 2].map((i) => ({
          title: `Pic ${i}`,
          desc: 'With picture',
          extra: `<enclosure url="${base}/p${i}.jpg" type="image/jpeg"/>`,
        })),
      }),
    ),
  );
  const cases = [
    { mode: 'none', margin: -1, picture: false, justify: 'center', marginBottom: '0px', on: 'rss-root' },
    { mode: 'none', margin: 25, picture: false, justify: 'flex-end', marginBottom: '25px', on: 'rss-root' },
    { mode: 'left', margin: -1, picture: true, justify: 'center', marginBottom: '0px', on: 'rss-text' },
    { mode: 'right', margin: -5, picture: true, justify: 'flex-end', marginBottom: '0px', on: 'rss-text' },
    { mode: 'top', margin: -1, picture: true, justify: null, marginBottom: '0px', on: null },
    { mode: 'background', margin: 12, picture: true, justify: null, marginBottom: '12px', on: null },
  ];
  for (const k of cases) {
    const name = `${k.mode} ${k.margin}`;
    const page = await rssPage({ feed: `${base}/pics.xml`, mode: k.mode, margin: k.margin, rotateMs: 200,
                                 titleSize: 'extraLarge', leadSize: 'extraSmall' });
    await shot(page, 'Pic 1');
    const c = await shot(page, 'Pic 2'); // the picture changes with the rotation
    assert.equal(c.className, `rss-${k.mode}`, name);
    assert.equal(c.picture, k.picture ? `${base}/p2.jpg` : null, name);
    const css = await page.evaluate((on) => {
      const st = (id) => getComputedStyle(document.getElementById(id));
      return {
        justify: on ? st(on).justifyContent : null,
        marginBottom: document.getElementById('rss-text').style.marginBottom,
        titlePx: parseFloat(st('rss-title').fontSize),
        leadPx: parseFloat(st('rss-lead').fontSize),
        vh: window.innerHeight,
      };
    }, k.on);
    assert.equal(css.justify, k.justify, name);
    assert.equal(css.marginBottom, k.marginBottom, name);
    assert.ok(Math.abs(css.titlePx - 0.0666 * css.vh) < 0.5, `${name}: title ${css.titlePx}px`);
    assert.ok(Math.abs(css.leadPx - 0.0144 * css.vh) < 0.5, `${name}: lead ${css.leadPx}px`);
    await page.close();
  }
});

test('the RSS script waits for the body when injected at document creation', LIMIT, async () => {
  route('/blank.html', () => html('<!doctype html><html><head><title>blank</title></head><body></body></html>'));
  route('/early.xml', () => xml(rss2({ title: 'Early', items: numbered('Early', 2) })));
  const page = await context.newPage();
  await page.addInitScript(rssScript({ feed: `${base}/early.xml` }));
  await page.goto(`${base}/blank.html`);
  await waitTitle(page, 'Early 1');
  const c = await card(page);
  assert.equal(c.root, true);
  assert.equal(c.sourceName, 'Early');
  assert.equal(await page.evaluate(() => document.querySelectorAll('#rss-root').length), 1);
  await page.close();
});

test('popup suppression hides consent banners and dialogs and restores scrolling', LIMIT, async () => {
  route(
    '/consent.html',
    () =>
      html(`<!doctype html><html style="overflow:hidden"><head><title>site</title></head>
<body style="overflow:hidden">
<div id="content">Article</div>
<div id="onetrust-banner-sdk">We value your privacy</div>
<div class="SiteCookie-Banner-wrapper">cookies</div>
<section role="dialog">Subscribe!</section>
<div class="newsletter-MODAL">Modal</div>
<div id="buorg">Your browser is outdated</div>
<p class="article-text">Body text</p>
</body></html>`),
  );
  const page = await context.newPage();
  await page.addInitScript(POPUP);
  await page.goto(`${base}/consent.html`);
  const r = await page.evaluate(() => {
    const d = (sel) => getComputedStyle(document.querySelector(sel)).display;
    return {
      content: d('#content'),
      text: d('.article-text'),
      hidden: ['#onetrust-banner-sdk', '.SiteCookie-Banner-wrapper', '[role=dialog]', '.newsletter-MODAL', '#buorg'].map(d),
      html: getComputedStyle(document.documentElement).overflow,
      body: getComputedStyle(document.body).overflow,
      styles: document.querySelectorAll('style').length,
    };
  });
  assert.equal(r.content, 'block');
  assert.equal(r.text, 'block');
  assert.deepEqual(r.hidden, ['none', 'none', 'none', 'none', 'none']);
  assert.equal(r.html, 'auto');
  assert.equal(r.body, 'auto');
  assert.equal(r.styles, 1);
  await page.close();
});

test('the reload script reloads the page once per period', LIMIT, async () => {
  // The player injects the script into every new document; here the page carries it for its
  // first four loads, so the loop ends and the page can be closed cleanly.
  const script = RELOAD.split('__RELOAD_MS__').join('400');
  const times = [];
  route('/reloading.html', (n) => {
    times.push(Date.now());
    return html(`<!doctype html><html><head>${n <= 4 ? `<script>${script}</script>` : ''}</head><body>${n}</body></html>`);
  });
  const page = await context.newPage();
  await page.goto(`${base}/reloading.html`);
  await page.waitForFunction(() => document.body && document.body.textContent === '5', null, { timeout: 15000 });
  await sleep(600);
  assert.equal(hitsOf('/reloading.html'), 5);
  for (let k = 1; k < times.length; k++) {
    assert.ok(times[k] - times[k - 1] >= 350, `reload ${k} came ${times[k] - times[k - 1]} ms after the load before`);
  }
  await page.close();
});
