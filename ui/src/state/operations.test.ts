import { beforeEach, describe, expect, it } from 'vitest';
import { setBridge } from '../bridge';
import { design, newDesign } from './design';
import { maxVideoPlayer } from './config';
import {
  addBackground,
  addOverlay,
  addVideo,
  addWidget,
  applyNativeResolution,
  nativeResolution,
  orientationOf,
  removeBackground,
  removeOverlay,
  removeSelected,
  setBackgroundColor,
  setResolution,
  setVideoHeight,
  setVideoRatio,
  setVideoWidth,
  updateVideo,
  updateWidget,
} from './operations';
import { selection } from './selection';
import { rectLabels, zIndexOf } from './stage';

beforeEach(() => {
  setBridge({ invoke: async () => null, listen: () => () => {} });
  design.value = newDesign('New Project');
  selection.value = { kind: 'none' };
  maxVideoPlayer.value = 2;
});

const rect = (o: { x: number; y: number; width: number; height: number }) => [o.x, o.y, o.width, o.height];

describe('design operations', () => {
  it('adds widgets with the cascade of both kinds and labels them by kind', () => {
    const ids = [addWidget('html'), addWidget('html'), addWidget('html'), addWidget('rss')];
    expect(design.value.widgets.map(rect)).toEqual([
      [720, 405, 480, 270],
      [744, 429, 480, 270],
      [768, 453, 480, 270],
      [792, 477, 480, 270],
    ]);
    expect(selection.value).toEqual({ kind: 'widget', id: ids[3] });
    expect([...rectLabels(design.value).values()]).toEqual(['html1', 'html2', 'html3', 'rss1']);
    selection.value = { kind: 'widget', id: ids[0] };
    removeSelected();
    expect([...rectLabels(design.value).values()]).toEqual(['html1', 'html2', 'rss1']);
    expect(selection.value).toEqual({ kind: 'none' });
  });

  it('stops adding video windows at the limit', () => {
    addVideo();
    addVideo();
    expect(addVideo()).toBeUndefined();
    expect(design.value.videos.map(rect)).toEqual([
      [576, 324, 768, 432],
      [600, 348, 768, 432],
    ]);
  });

  it('limits every update to the canvas and the volume to 0..100', () => {
    const w = addWidget('html');
    updateWidget(w, { x: 5000, width: 5 });
    expect(rect(design.value.widgets[0])).toEqual([1900, 405, 20, 270]);
    const v = addVideo()!;
    updateVideo(v, { volume: 140.4 });
    expect(design.value.videos[0].volume).toBe(100);
    updateVideo(v, { volume: 10.5 });
    expect(design.value.videos[0].volume).toBe(11);
  });

  it('locks the video ratio when set, and recalculates from the edited side', () => {
    const v = addVideo()!;
    setVideoRatio(v, '16:9');
    setVideoRatio(v, '4:3');
    expect(design.value.videos[0]).toMatchObject({ width: 768, height: 576, aspectRatio: '4:3' });
    setVideoHeight(v, 300);
    expect(design.value.videos[0]).toMatchObject({ width: 400, height: 300 });
    setVideoWidth(v, 800);
    expect(design.value.videos[0]).toMatchObject({ width: 800, height: 600 });
    setVideoRatio(v, 'free');
    setVideoHeight(v, 100);
    expect(design.value.videos[0]).toMatchObject({ width: 800, height: 100 });
  });

  it('turns to portrait and back, rescaling every object', () => {
    addWidget('html');
    addVideo();
    applyNativeResolution(1920, 1080, 'flip270');
    const d = design.value;
    expect([d.targetWidth, d.targetHeight, d.rotationDirection]).toEqual([1080, 1920, '270']);
    expect(orientationOf(d)).toBe('flip270');
    expect(rect(d.widgets[0])).toEqual([405, 720, 270, 480]);
    expect(nativeResolution(d)).toEqual({ width: 1920, height: 1080 });
    applyNativeResolution(3840, 2160, 'flip270');
    expect(rect(design.value.widgets[0])).toEqual([810, 1440, 540, 960]);
    expect(rect(design.value.overlay)).toEqual([810, 1440, 540, 960]);
    setResolution(0, 100);
    setResolution(NaN, 100);
    expect(design.value.targetWidth).toBe(2160);
  });

  it('switches layout modes without losing either configuration', () => {
    setBackgroundColor('#ff0000');
    addOverlay();
    expect(design.value.layoutMode).toBe('overlay');
    addBackground();
    expect(design.value).toMatchObject({ layoutMode: 'background', background: { color: '#ff0000' } });
    removeOverlay(); // not the active mode: stays in background mode
    expect(design.value.layoutMode).toBe('background');
    removeBackground();
    expect(design.value).toMatchObject({ layoutMode: 'neither', background: { kind: 'color', color: '#000000', mode: 3 } });
  });

  it.each([
    ['background', 'widget', false, 1],
    ['background', 'video', true, 11],
    ['neither', 'widget', true, 2],
    ['overlay', 'widget', false, 10],
    ['overlay', 'video', false, 1],
    ['overlay', 'overlay', true, 21],
  ] as const)('stacking in %s mode: %s (selected %s) at %s', (mode, group, sel, z) => {
    expect(zIndexOf(mode, group, sel)).toBe(z);
  });
});
