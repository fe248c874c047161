import { describe, expect, it } from 'vitest';
import {
  canvasScale,
  defaultOverlayRect,
  fitRect,
  limit,
  movedPosition,
  placeNew,
  ratioOf,
  resizedRect,
  roundHalfUp,
  type Handle,
} from './geometry';

describe('canvas scale', () => {
  it.each([
    [960, 540, 1920, 1080, 0.5],
    [1000, 540, 1920, 1080, 0.5],
    [3840, 4000, 1920, 1080, 2],
    [500, 1000, 1080, 1920, 500 / 1080],
    [0, 540, 1920, 1080, 0],
    [960, 540, 0, 1080, 0],
  ])('%s × %s area for %s × %s is %s', (aw, ah, w, h, s) => {
    expect(canvasScale(aw, ah, w, h)).toBeCloseTo(s, 10);
  });
});

describe('rounding and limits', () => {
  it.each([
    [0.5, 1],
    [1.5, 2],
    [-0.5, 0],
    [-1.5, -1],
    [10.6, 11],
    [2.4999, 2],
  ])('roundHalfUp(%s) = %s', (v, r) => expect(roundHalfUp(v)).toBe(r));

  it.each([
    [5, 0, 10, 5],
    [-3, 0, 10, 0],
    [12, 0, 10, 10],
    [5, 10, 0, 10],
  ])('limit(%s, %s, %s) = %s', (v, lo, hi, r) => expect(limit(v, lo, hi)).toBe(r));
});

describe('new objects', () => {
  it.each([
    ['first widget', 0.25, 0, { x: 720, y: 405, width: 480, height: 270 }],
    ['second widget', 0.25, 1, { x: 744, y: 429, width: 480, height: 270 }],
    ['third widget', 0.25, 2, { x: 768, y: 453, width: 480, height: 270 }],
    ['fourth widget (an RSS one)', 0.25, 3, { x: 792, y: 477, width: 480, height: 270 }],
    ['first video window', 0.4, 0, { x: 576, y: 324, width: 768, height: 432 }],
    ['cascade stops at the edge', 0.25, 100, { x: 1440, y: 810, width: 480, height: 270 }],
  ])('%s on 1920 × 1080', (_n, f, i, r) => expect(placeNew(1920, 1080, f, i)).toEqual(r));

  it('keeps the minimum size on a tiny target', () => {
    expect(placeNew(40, 30, 0.25, 0)).toEqual({ x: 10, y: 5, width: 20, height: 20 });
  });

  it.each([
    [1920, 1080, { x: 720, y: 405, width: 480, height: 270 }],
    [1080, 1920, { x: 405, y: 720, width: 270, height: 480 }],
    [50, 50, { x: 15, y: 15, width: 20, height: 20 }],
  ])('default overlay on %s × %s', (w, h, r) => expect(defaultOverlayRect(w, h)).toEqual(r));
});

describe('rectangle limits', () => {
  it.each([
    ['inside stays', { x: 10, y: 10, width: 100, height: 100 }, { x: 10, y: 10, width: 100, height: 100 }],
    ['past the right edge', { x: 1900, y: 0, width: 100, height: 100 }, { x: 1820, y: 0, width: 100, height: 100 }],
    ['negative position', { x: -5, y: -9, width: 100, height: 100 }, { x: 0, y: 0, width: 100, height: 100 }],
    ['too small', { x: 0, y: 0, width: 5, height: -3 }, { x: 0, y: 0, width: 20, height: 20 }],
    ['larger than the canvas', { x: 30, y: 30, width: 5000, height: 5000 }, { x: 0, y: 0, width: 1920, height: 1080 }],
    ['fractions are not rounded', { x: 10.4, y: 0, width: 100.5, height: 20 }, { x: 10.4, y: 0, width: 100.5, height: 20 }],
  ])('%s', (_n, r, e) => expect(fitRect(r, 1920, 1080)).toEqual(e));
});

describe('moving', () => {
  const start = { x: 720, y: 405, width: 480, height: 270 };
  it.each([
    [100.4, -20.6, { x: 820, y: 384 }],
    [5000, 0, { x: 1440, y: 405 }],
    [-5000, -5000, { x: 0, y: 0 }],
  ])('by %s, %s', (dx, dy, e) => expect(movedPosition(start, dx, dy, 1920, 1080)).toEqual(e));
});

describe('resizing', () => {
  const start = { x: 100, y: 100, width: 200, height: 100 };
  it.each<[Handle, number, number, object]>([
    ['se', 50, 25, { x: 100, y: 100, width: 250, height: 125 }],
    ['nw', 1000, 1000, { x: 280, y: 180, width: 20, height: 20 }],
    ['nw', -500, -500, { x: 0, y: 0, width: 300, height: 200 }],
    ['w', -500, 0, { x: 0, y: 100, width: 300, height: 100 }],
    ['e', 5000, 0, { x: 100, y: 100, width: 1820, height: 100 }],
    ['s', 0, -500, { x: 100, y: 100, width: 200, height: 20 }],
    ['n', 0, 30.6, { x: 100, y: 131, width: 200, height: 69 }],
    ['ne', 10, -10, { x: 100, y: 90, width: 210, height: 110 }],
    ['sw', 10, 10, { x: 110, y: 100, width: 190, height: 110 }],
  ])('free %s by %s, %s', (handle, dx, dy, e) => expect(resizedRect(handle, start, dx, dy, 1920, 1080)).toEqual(e));

  const video = { x: 576, y: 324, width: 768, height: 432 };
  const q = ratioOf('16:9');
  it.each<[Handle, number, number, object]>([
    // n keeps the left edge and grows to the right.
    ['n', 0, -90, { x: 576, y: 234, width: 928, height: 522 }],
    // nw keeps the bottom edge.
    ['nw', -160, 0, { x: 416, y: 234, width: 928, height: 522 }],
    ['se', 160, 0, { x: 576, y: 324, width: 928, height: 522 }],
    ['e', 10000, 0, { x: 576, y: 324, width: 1344, height: 756 }],
  ])('16:9 %s by %s, %s', (handle, dx, dy, e) => expect(resizedRect(handle, video, dx, dy, 1920, 1080, q)).toEqual(e));

  it.each([
    ['4:3', 4 / 3],
    ['16:9', 16 / 9],
    ['21:9', 21 / 9],
    ['free', undefined],
  ])('ratio of %s', (a, r) => expect(ratioOf(a)).toBe(r));
});
