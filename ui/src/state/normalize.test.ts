import { describe, expect, it } from 'vitest';
import { newDesign } from './design';
import { normalizeDesign } from './normalize';

const load = (doc: unknown, max = 2) => normalizeDesign(doc, 'Shop', max, () => newDesign('Shop'));

describe('normalizeDesign', () => {
  it('opens a missing document as a new design named after the file', () => {
    const d = load(undefined);
    expect(d).toMatchObject({ name: 'Shop', targetWidth: 1920, targetHeight: 1080, layoutMode: 'neither' });
    expect(d.id).toMatch(/^d-[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });

  it('fills every top-level field of an empty document', () => {
    const d = load({ name: 'ignored' });
    expect(d).toMatchObject({
      name: 'Shop',
      targetWidth: 1920,
      targetHeight: 1080,
      rotationDirection: '90',
      frameRate: '60p',
      layoutMode: 'background',
      background: { kind: 'color', color: '#000000', imagePath: '', mode: 3, htmlUrl: '' },
      overlay: { kind: 'image', imagePath: '', htmlUrl: '', x: 720, y: 405, width: 480, height: 270 },
      widgets: [],
      videos: [],
    });
  });

  it.each([
    ['targetWidth 0', { targetWidth: 0, targetHeight: -5 }, { targetWidth: 1920, targetHeight: 1080 }],
    ['targetWidth text', { targetWidth: '800', targetHeight: 600 }, { targetWidth: 1920, targetHeight: 600 }],
    ['id kept', { id: 'd-keep' }, { id: 'd-keep' }],
    ['rotation 270', { rotationDirection: '270' }, { rotationDirection: '270' }],
    ['rotation number', { rotationDirection: 270 }, { rotationDirection: '90' }],
    ['blank frame rate', { frameRate: '  ' }, { frameRate: '60p' }],
    ['frame rate kept', { frameRate: '59.94p' }, { frameRate: '59.94p' }],
    ['layout overlay', { layoutMode: 'overlay' }, { layoutMode: 'overlay' }],
    ['layout neither', { layoutMode: 'neither' }, { layoutMode: 'neither' }],
    ['layout unknown', { layoutMode: 'both' }, { layoutMode: 'background' }],
  ])('%s', (_name, doc, expected) => {
    expect(load(doc)).toMatchObject(expected);
  });

  it.each([
    ['older fit flag gives Fit', { fit: true }, { mode: 1 }],
    ['fit false gives Stretch', { fit: false }, { mode: 3 }],
    ['mode wins over fit', { mode: 0, fit: true }, { mode: 0 }],
    ['mode out of range', { mode: 7 }, { mode: 3 }],
    ['older path key', { path: '/bg/a.png' }, { imagePath: '/bg/a.png' }],
    ['imagePath wins over path', { imagePath: '/bg/b.png', path: '/bg/a.png' }, { imagePath: '/bg/b.png' }],
    ['kind html', { kind: 'html', htmlUrl: 'https://x' }, { kind: 'html', htmlUrl: 'https://x' }],
    ['kind unknown', { kind: 'video', color: 5 }, { kind: 'color', color: '#000000' }],
  ])('background: %s', (_name, background, expected) => {
    expect(load({ background }).background).toMatchObject(expected);
  });

  it.each([
    ['kept and raised to 20', { x: -10, y: 3.5, width: 5, height: 40 }, { x: -10, y: 3.5, width: 20, height: 40 }],
    ['one coordinate missing gives the default of its own size', { x: 1, y: 2, width: 30 }, { x: 1440, y: 810, width: 960, height: 540 }],
    ['infinite coordinate', { x: 1, y: 2, width: 30, height: Infinity }, { x: 1440, y: 810, width: 960, height: 540 }],
  ])('overlay: %s', (_name, overlay, expected) => {
    expect(load({ targetWidth: 3840, targetHeight: 2160, overlay }).overlay).toMatchObject(expected);
  });

  it('normalises widgets field by field', () => {
    const [a, b] = load({
      widgets: [
        {},
        {
          id: 'w-1',
          kind: 'rss',
          x: 10,
          y: 'no',
          width: 3,
          height: 100,
          url: 'https://f',
          previewContent: true,
          suppressPopups: 'true',
          autoReload: 1,
          titleFontSize: 'large',
          leadFontSize: 'huge',
          intervalSeconds: 0.4,
          pictureLocation: 'left',
          bottomMarginPx: -7,
        },
      ],
    }).widgets;
    expect(a.id).toMatch(/^w-/);
    expect(a).toMatchObject({
      kind: 'html', x: 0, y: 0, width: 20, height: 20, url: '', previewContent: false, suppressPopups: false,
      autoReload: false, titleFontSize: 'medium', leadFontSize: 'medium', intervalSeconds: 8,
      pictureLocation: 'top', bottomMarginPx: 0,
    });
    expect(b).toEqual({
      id: 'w-1', kind: 'rss', x: 10, y: 0, width: 20, height: 100, url: 'https://f', previewContent: true,
      suppressPopups: false, autoReload: false, titleFontSize: 'large', leadFontSize: 'medium', intervalSeconds: 1,
      pictureLocation: 'left', bottomMarginPx: -1,
    });
    expect(load({ widgets: [{ intervalSeconds: 7.5, bottomMarginPx: 2.5 }] }).widgets[0]).toMatchObject({
      intervalSeconds: 8,
      bottomMarginPx: 3,
    });
  });

  it('keeps only as many video windows as the players allow, each normalised', () => {
    const videos = [
      { id: 'v-1', volume: 140.2, aspectRatio: '16:9', previewContent: true, sourceUrl: 'rtsp://cam' },
      { volume: -3, aspectRatio: '1:1' },
      { id: 'v-3' },
    ];
    const d = load({ videos });
    expect(d.videos.map((v) => v.id)).toEqual(['v-1', expect.stringMatching(/^v-/)]);
    expect(d.videos[0]).toEqual({
      id: 'v-1', x: 0, y: 0, width: 20, height: 20, sourceUrl: 'rtsp://cam', volume: 100, aspectRatio: '16:9', previewContent: true,
    });
    expect(d.videos[1]).toMatchObject({ volume: 0, aspectRatio: 'free', previewContent: false, sourceUrl: '' });
    expect(load({ videos }, 3).videos).toHaveLength(3);
    expect(load({ videos: 'none' }).videos).toEqual([]);
  });

  it('moves and cuts nothing to the canvas', () => {
    const d = load({ targetWidth: 100, targetHeight: 100, widgets: [{ x: 5000, y: -40, width: 900, height: 900 }] });
    expect(d.widgets[0]).toMatchObject({ x: 5000, y: -40, width: 900, height: 900 });
  });
});
