// The RSS card preview as pure steps: what the card holds, how a feed address,
// fetch results and rotation ticks change it, and the sizes the card is drawn at.
import type { RssFontSize, RssPictureLocation, RssPreviewItem, RssPreviewResult } from '../commands/types';
import type { TranslationKey } from '../i18n/i18n';

export type RssStatus = 'idle' | 'loading' | 'ready' | 'empty' | 'error';

export interface RssCardState {
  readonly items: readonly RssPreviewItem[];
  /** The item shown. */
  readonly index: number;
  readonly sourceName: string;
  readonly sourceLogo: string;
  readonly status: RssStatus;
  /** Goes up with every address, so that no result of an earlier address changes a later one. */
  readonly generation: number;
  readonly inFlight: boolean;
}

export const IDLE_CARD: RssCardState = {
  items: [],
  index: 0,
  sourceName: '',
  sourceLogo: '',
  status: 'idle',
  generation: 0,
  inFlight: false,
};

/** Also the first step of a new preview. A fetch should follow when the address is not empty. */
export function addressChanged(s: RssCardState, feedUrl: string): RssCardState {
  return {
    ...IDLE_CARD,
    status: feedUrl === '' ? 'idle' : 'loading',
    generation: s.generation + 1,
  };
}

/** Undefined when another fetch is in flight: then no fetch starts. */
export function fetchStarted(s: RssCardState): RssCardState | undefined {
  return s.inFlight ? undefined : { ...s, inFlight: true };
}

// A result or failure of an older generation leaves everything alone, the
// in-flight flag included: that flag now belongs to the current address's fetch.

export function fetchSucceeded(s: RssCardState, generation: number, result: RssPreviewResult): RssCardState {
  if (generation !== s.generation) return s;
  const items = Array.isArray(result.items) ? result.items : [];
  if (items.length === 0)
    return { ...s, inFlight: false, status: s.items.length === 0 ? 'empty' : s.status };
  return {
    ...s,
    items,
    index: 0,
    sourceName: result.sourceName ?? '',
    sourceLogo: result.sourceLogo ?? '',
    status: 'ready',
    inFlight: false,
  };
}

/** Items already shown stay on screen through later failures. */
export function fetchFailed(s: RssCardState, generation: number): RssCardState {
  if (generation !== s.generation) return s;
  return { ...s, inFlight: false, status: s.items.length === 0 ? 'error' : s.status };
}

export const rotates = (s: RssCardState): boolean => s.items.length >= 2;

export function rotated(s: RssCardState): RssCardState {
  return rotates(s) ? { ...s, index: (s.index + 1) % s.items.length } : s;
}

/** For the state after a tick: the feed is read again once per lap, while its last item is on screen. */
export const tickMustRefetch = (afterTick: RssCardState): boolean =>
  rotates(afterTick) && afterTick.index === afterTick.items.length - 1;

/** A non-numeric interval would make a timer that fires without pause. */
export function rotationDelayMs(intervalSeconds: number): number {
  return Number.isFinite(intervalSeconds) ? Math.max(1, intervalSeconds) * 1000 : 1000;
}

/** What the no-preview panel says for a status; null where the panel is not shown. */
export function panelKeys(status: RssStatus): TranslationKey[] | null {
  switch (status) {
    case 'loading':
      return ['rss.loadingFeed'];
    case 'empty':
      return ['rss.noPreview', 'rss.noItemsInFeed'];
    case 'error':
      return ['rss.noPreview', 'rss.feedCouldNotLoad'];
    default:
      return null;
  }
}

/** Percent of the widget's height; title and lead share one scale. */
export const TEXT_SHARE: Readonly<Record<RssFontSize, number>> = {
  extraSmall: 1.6,
  small: 3,
  medium: 4.4,
  large: 5.8,
  extraLarge: 7.4,
};

export function textSizePx(size: RssFontSize, height: number): number {
  return (TEXT_SHARE[size] * height) / 100;
}

export interface SourceRowSizes {
  logoPx: number;
  namePx: number;
  gapPx: number;
}

export function sourceRowSizes(height: number): SourceRowSizes {
  return { logoPx: 0.032 * height, namePx: 0.02 * height, gapPx: 0.01 * height };
}

export interface TextPlacement {
  /** Centred vertically; otherwise anchored to the bottom. */
  centred: boolean;
  spaceBelowPx: number;
}

/** The bottom margin rule: -1 centres the text, but only where the text block can move ("none", "left", "right"). */
export function textPlacement(location: RssPictureLocation, bottomMarginPx: number): TextPlacement {
  const movable = location === 'none' || location === 'left' || location === 'right';
  if (movable && bottomMarginPx === -1) return { centred: true, spaceBelowPx: 0 };
  return { centred: false, spaceBelowPx: Number.isFinite(bottomMarginPx) ? Math.max(0, bottomMarginPx) : 0 };
}

export function pictureShown(item: RssPreviewItem | undefined, location: RssPictureLocation): boolean {
  return item !== undefined && location !== 'none' && typeof item.image === 'string' && item.image !== '';
}
