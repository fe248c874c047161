import { h, render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setBridge } from '../bridge';
import type { RssPictureLocation, RssPreviewItem, RssPreviewResult } from '../commands/types';
import { RssPreview, type RssPreviewProps } from '../components/previews/RssPreview';
import {
  addressChanged,
  fetchFailed,
  fetchStarted,
  fetchSucceeded,
  IDLE_CARD,
  panelKeys,
  pictureShown,
  rotated,
  rotationDelayMs,
  sourceRowSizes,
  textPlacement,
  textSizePx,
  tickMustRefetch,
  type RssCardState,
} from './rssCard';

const item = (n: number, image = ''): RssPreviewItem => ({ title: `Title ${n}`, lead: `Lead ${n}`, image });
const feed = (items: RssPreviewItem[], sourceName = 'Daily', sourceLogo = 'https://example.com/logo.png') => ({
  items,
  sourceName,
  sourceLogo,
});

/** A preview for `url` whose first fetch has started. */
function loading(url = 'https://example.com/feed'): RssCardState {
  return fetchStarted(addressChanged(IDLE_CARD, url))!;
}

/** A preview for `url` holding `result`, with no fetch in flight. */
function holding(result: RssPreviewResult): RssCardState {
  const s = loading();
  return fetchSucceeded(s, s.generation, result);
}

describe('address change', () => {
  it('clears everything a previous feed left, one generation on', () => {
    const before = { ...holding(feed([item(1), item(2)])), index: 1, inFlight: true };
    expect(addressChanged(before, 'https://example.com/other')).toEqual({
      ...IDLE_CARD,
      status: 'loading',
      generation: before.generation + 1,
    });
  });

  it('is idle for an empty address', () => {
    expect(addressChanged(holding(feed([item(1)])), '').status).toBe('idle');
  });
});

describe('fetch', () => {
  it('does not start while another is in flight', () => {
    const s = loading();
    expect(s.inFlight).toBe(true);
    expect(fetchStarted(s)).toBeUndefined();
  });

  it('takes the items, the source and the first index of a result', () => {
    expect(holding(feed([item(1), item(2)], 'Daily', 'https://example.com/l.png'))).toMatchObject({
      items: [item(1), item(2)],
      index: 0,
      sourceName: 'Daily',
      sourceLogo: 'https://example.com/l.png',
      status: 'ready',
      inFlight: false,
    });
  });

  it('starts a refreshed result at its first item', () => {
    const s = fetchStarted({ ...holding(feed([item(1), item(2), item(3)])), index: 2 })!;
    const next = fetchSucceeded(s, s.generation, feed([item(4), item(5)]));
    expect(next.index).toBe(0);
    expect(next.items).toEqual([item(4), item(5)]);
  });

  // What is on screen after a result, given what was held before it.
  it.each([
    ['empty result, nothing held', [], 'result', feed([]), 'empty', 0],
    ['failure, nothing held', [], 'failure', null, 'error', 0],
    ['empty result after a success', [item(1), item(2)], 'result', feed([]), 'ready', 2],
    ['failure after a success', [item(1), item(2)], 'failure', null, 'ready', 2],
  ] as const)('%s', (_name, held, outcome, result, status, count) => {
    const before = held.length === 0 ? loading() : fetchStarted(holding(feed([...held])))!;
    const after =
      outcome === 'result' ? fetchSucceeded(before, before.generation, result!) : fetchFailed(before, before.generation);
    expect(after.status).toBe(status);
    expect(after.items).toHaveLength(count);
    expect(after.inFlight).toBe(false);
  });

  it('ignores a result or failure of an older generation, in-flight flag included', () => {
    const old = loading('https://example.com/a');
    const current = fetchStarted(addressChanged(old, 'https://example.com/b'))!;
    expect(fetchSucceeded(current, old.generation, feed([item(1)]))).toBe(current);
    expect(fetchFailed(current, old.generation)).toBe(current);
  });
});

describe('rotation', () => {
  it('laps a three-item feed and asks for a refetch only on the last item', () => {
    let s = holding(feed([item(1), item(2), item(3)]));
    const seen: [number, boolean][] = [];
    for (let tick = 0; tick < 4; tick++) {
      s = rotated(s);
      seen.push([s.index, tickMustRefetch(s)]);
    }
    expect(seen).toEqual([
      [1, false],
      [2, true],
      [0, false],
      [1, false],
    ]);
  });

  it('neither turns nor refetches with a single item', () => {
    const s = holding(feed([item(1)]));
    expect(rotated(s)).toBe(s);
    expect(tickMustRefetch(s)).toBe(false);
  });

  it.each([
    [8, 8000],
    [2.5, 2500],
    [1, 1000],
    [0, 1000],
    [-3, 1000],
    [Number.NaN, 1000],
  ])('interval %s s ticks every %s ms', (seconds, ms) => expect(rotationDelayMs(seconds)).toBe(ms));
});

describe('card layout', () => {
  it.each([
    ['extraSmall', 1.6],
    ['small', 3],
    ['medium', 4.4],
    ['large', 5.8],
    ['extraLarge', 7.4],
  ] as const)('%s text is %s per 100 of the height', (size, k) => {
    expect(textSizePx(size, 100)).toBeCloseTo(k, 10);
    expect(textSizePx(size, 1000)).toBeCloseTo(10 * k, 10);
  });

  it('sets a medium title on a widget 270 high at 11.88', () => {
    expect(textSizePx('medium', 270)).toBeCloseTo(11.88, 10);
  });

  it('sizes the source row by the height', () => {
    const r = sourceRowSizes(1000);
    expect([r.logoPx, r.namePx, r.gapPx].map((v) => Math.round(v * 1e9) / 1e9)).toEqual([32, 20, 10]);
  });

  it.each([
    ['none', -1, true, 0],
    ['left', -1, true, 0],
    ['right', -1, true, 0],
    ['left', 0, false, 0],
    ['none', 24, false, 24],
    ['right', -5, false, 0],
    ['top', -1, false, 0],
    ['top', 40, false, 40],
    ['background', -1, false, 0],
    ['background', 12, false, 12],
  ] as const)('%s with bottom margin %s: centred %s, %s px below', (location, margin, centred, below) => {
    expect(textPlacement(location, margin)).toEqual({ centred, spaceBelowPx: below });
  });

  it.each([
    ['top', 'https://example.com/p.jpg', true],
    ['background', 'https://example.com/p.jpg', true],
    ['none', 'https://example.com/p.jpg', false],
    ['left', '', false],
  ] as const)('at %s, image %j shows a picture: %s', (location, image, shown) => {
    expect(pictureShown(item(1, image), location)).toBe(shown);
  });

  it.each([
    ['idle', null],
    ['ready', null],
    ['loading', ['rss.loadingFeed']],
    ['empty', ['rss.noPreview', 'rss.noItemsInFeed']],
    ['error', ['rss.noPreview', 'rss.feedCouldNotLoad']],
  ] as const)('status %s: panel %j', (status, keys) => expect(panelKeys(status)).toEqual(keys));
});

describe('RssPreview', () => {
  type Pending = { url: string; resolve: (r: RssPreviewResult) => void; reject: (e: string) => void };
  let fetches: Pending[];
  let host: HTMLElement;

  const props = (over: Partial<RssPreviewProps> = {}): RssPreviewProps => ({
    url: 'https://example.com/feed',
    pictureLocation: 'none' as RssPictureLocation,
    titleFontSize: 'medium',
    leadFontSize: 'small',
    intervalSeconds: 8,
    bottomMarginPx: 0,
    height: 270,
    ...over,
  });
  const show = (p: RssPreviewProps) => act(() => render(h(RssPreview, p), host));
  const answer = (i: number, r: RssPreviewResult) => act(async () => fetches[i].resolve(r));
  const fail = (i: number) => act(async () => fetches[i].reject('feed unreachable'));
  const wait = (seconds: number) =>
    act(() => {
      vi.advanceTimersByTime(seconds * 1000);
    });
  const title = () => host.querySelector('.rss-title')?.textContent ?? null;
  const panel = () => host.querySelector('.no-preview')?.textContent ?? null;

  beforeEach(() => {
    vi.useFakeTimers();
    fetches = [];
    setBridge({
      invoke: (cmd, args) => {
        expect(cmd).toBe('preview_rss_feed');
        return new Promise((resolve, reject) => fetches.push({ url: String(args.feedUrl), resolve, reject }));
      },
      listen: () => () => {},
    });
    host = document.createElement('div');
  });

  afterEach(async () => {
    await act(() => render(null, host));
    setBridge(undefined);
    vi.useRealTimers();
  });

  it('shows a three-item feed at interval 8 one item per 8 s and reads it again on the last', async () => {
    await show(props());
    expect(panel()).toBe('Loading feed…');
    await answer(0, feed([item(1), item(2), item(3)]));
    expect(title()).toBe('Title 1');

    await wait(7.9);
    expect(title()).toBe('Title 1');
    await wait(0.1);
    expect(title()).toBe('Title 2');
    expect(fetches).toHaveLength(1);
    await wait(8);
    expect(title()).toBe('Title 3');
    expect(fetches.map((f) => f.url)).toEqual(['https://example.com/feed', 'https://example.com/feed']);

    // The last item stays until the new result arrives; the lap restarts from then.
    await wait(3);
    expect(title()).toBe('Title 3');
    await answer(1, feed([item(4), item(5)]));
    expect(title()).toBe('Title 4');
    await wait(7.9);
    expect(title()).toBe('Title 4');
    await wait(0.1);
    expect(title()).toBe('Title 5');
  });

  it('keeps the card through failures after a success, and stops when removed', async () => {
    await show(props({ intervalSeconds: 1 }));
    await answer(0, feed([item(1), item(2)]));
    await wait(1);
    expect(fetches).toHaveLength(2);
    await fail(1);
    expect(title()).toBe('Title 2');
    expect(panel()).toBeNull();

    await act(() => render(null, host));
    await wait(10);
    expect(fetches).toHaveLength(2);
  });

  it.each([
    ['an empty feed', (i: number) => answer(i, feed([])), 'No Preview available' + 'No items in feed'],
    ['a failed read', (i: number) => fail(i), 'No Preview available' + 'Feed could not be loaded'],
  ])('shows the panel for %s', async (_n, settle, text) => {
    await show(props());
    await settle(0);
    expect(panel()).toBe(text);
  });

  it('drops the result of an address it no longer shows', async () => {
    await show(props({ url: 'https://example.com/a' }));
    await show(props({ url: 'https://example.com/b' }));
    expect(fetches.map((f) => f.url)).toEqual(['https://example.com/a', 'https://example.com/b']);
    await answer(0, feed([item(1)]));
    expect(panel()).toBe('Loading feed…');
    await answer(1, feed([item(2)]));
    expect(title()).toBe('Title 2');
  });

  it('shows nothing and reads nothing for an empty address', async () => {
    await show(props({ url: '' }));
    expect(host.innerHTML).toBe('');
    expect(fetches).toHaveLength(0);
  });

  it('sizes title and lead on one scale from the rectangle height', async () => {
    await show(props({ titleFontSize: 'medium', leadFontSize: 'large' }));
    await answer(0, feed([item(1)]));
    const size = (sel: string) => parseFloat((host.querySelector(sel) as HTMLElement).style.fontSize);
    expect(size('.rss-title')).toBeCloseTo(11.88, 6);
    const large = size('.rss-lead');
    await show(props({ titleFontSize: 'large', leadFontSize: 'large' }));
    expect(size('.rss-title')).toBe(large);
  });
});
