// Turns whatever a project file held into a sound design, field by field, so
// that documents of older versions or edited by hand still open. Nothing is
// moved or cut to the canvas here.
import type {
  AspectRatioLock,
  Background,
  Design,
  LayoutMode,
  Overlay,
  RssFontSize,
  RssPictureLocation,
  VideoWindow,
  Widget,
} from '../commands/types';
import { defaultOverlayRect, MIN_SIZE, roundHalfUp } from './geometry';
import { newId } from './ids';

type Doc = Record<string, unknown>;

const FONT_SIZES: readonly RssFontSize[] = ['extraSmall', 'small', 'medium', 'large', 'extraLarge'];
const PICTURE_LOCATIONS: readonly RssPictureLocation[] = ['none', 'left', 'top', 'right', 'background'];
const RATIOS: readonly AspectRatioLock[] = ['4:3', '16:9', '21:9', 'free'];

const isObject = (v: unknown): v is Doc => typeof v === 'object' && v !== null && !Array.isArray(v);
const isFiniteNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);
const str = (v: unknown): string => (typeof v === 'string' ? v : '');
const oneOf = <T extends string>(v: unknown, allowed: readonly T[], fallback: T): T =>
  allowed.includes(v as T) ? (v as T) : fallback;
const idOr = (v: unknown, prefix: 'w-' | 'v-'): string => (typeof v === 'string' && v !== '' ? v : newId(prefix));
const coordinate = (v: unknown): number => (isFiniteNumber(v) ? v : 0);
const extent = (v: unknown): number => Math.max(MIN_SIZE, isFiniteNumber(v) ? v : MIN_SIZE);

function normalizeBackground(v: unknown): Background {
  const b = isObject(v) ? v : {};
  let mode = 3;
  if (b.mode === 0 || b.mode === 1 || b.mode === 2 || b.mode === 3) mode = b.mode;
  else if (b.fit === true) mode = 1; // older documents stored only a "fit" flag
  return {
    kind: b.kind === 'image' || b.kind === 'html' ? b.kind : 'color',
    color: typeof b.color === 'string' ? b.color : '#000000',
    imagePath: typeof b.imagePath === 'string' ? b.imagePath : str(b.path),
    mode,
    htmlUrl: str(b.htmlUrl),
  };
}

function normalizeOverlay(v: unknown, targetWidth: number, targetHeight: number): Overlay {
  const o = isObject(v) ? v : {};
  const { x, y, width, height } = o;
  const rect =
    isFiniteNumber(x) && isFiniteNumber(y) && isFiniteNumber(width) && isFiniteNumber(height)
      ? { x, y, width: Math.max(MIN_SIZE, width), height: Math.max(MIN_SIZE, height) }
      : defaultOverlayRect(targetWidth, targetHeight);
  return { kind: o.kind === 'html' ? 'html' : 'image', imagePath: str(o.imagePath), htmlUrl: str(o.htmlUrl), ...rect };
}

function normalizeWidget(v: unknown): Widget {
  const w = isObject(v) ? v : {};
  return {
    id: idOr(w.id, 'w-'),
    kind: w.kind === 'rss' ? 'rss' : 'html',
    x: coordinate(w.x),
    y: coordinate(w.y),
    width: extent(w.width),
    height: extent(w.height),
    url: str(w.url),
    previewContent: w.previewContent === true,
    suppressPopups: w.suppressPopups === true,
    autoReload: w.autoReload === true,
    titleFontSize: oneOf(w.titleFontSize, FONT_SIZES, 'medium'),
    leadFontSize: oneOf(w.leadFontSize, FONT_SIZES, 'medium'),
    intervalSeconds: isFiniteNumber(w.intervalSeconds) ? Math.max(1, roundHalfUp(w.intervalSeconds)) : 8,
    pictureLocation: oneOf(w.pictureLocation, PICTURE_LOCATIONS, 'top'),
    bottomMarginPx: isFiniteNumber(w.bottomMarginPx) ? Math.max(-1, roundHalfUp(w.bottomMarginPx)) : 0,
  };
}

function normalizeVideo(v: unknown): VideoWindow {
  const w = isObject(v) ? v : {};
  return {
    id: idOr(w.id, 'v-'),
    x: coordinate(w.x),
    y: coordinate(w.y),
    width: extent(w.width),
    height: extent(w.height),
    sourceUrl: str(w.sourceUrl),
    volume: isFiniteNumber(w.volume) ? Math.min(100, Math.max(0, roundHalfUp(w.volume))) : 100,
    aspectRatio: oneOf(w.aspectRatio, RATIOS, 'free'),
    previewContent: w.previewContent === true,
  };
}

/**
 * The design a loaded document gives. `fresh` makes the design used when the
 * document is missing altogether; the name always comes from the file.
 */
export function normalizeDesign(doc: unknown, name: string, maxVideoPlayer: number, fresh: () => Design): Design {
  if (!isObject(doc)) return { ...fresh(), name };
  const targetWidth = isFiniteNumber(doc.targetWidth) && doc.targetWidth > 0 ? doc.targetWidth : 1920;
  const targetHeight = isFiniteNumber(doc.targetHeight) && doc.targetHeight > 0 ? doc.targetHeight : 1080;
  const layoutMode: LayoutMode = doc.layoutMode === 'overlay' || doc.layoutMode === 'neither' ? doc.layoutMode : 'background';
  return {
    id: typeof doc.id === 'string' && doc.id !== '' ? doc.id : newId('d-'),
    name,
    targetWidth,
    targetHeight,
    rotationDirection: doc.rotationDirection === '270' ? '270' : '90',
    frameRate: typeof doc.frameRate === 'string' && doc.frameRate.trim() !== '' ? doc.frameRate : '60p',
    background: normalizeBackground(doc.background),
    overlay: normalizeOverlay(doc.overlay, targetWidth, targetHeight),
    layoutMode,
    widgets: Array.isArray(doc.widgets) ? doc.widgets.map(normalizeWidget) : [],
    videos: Array.isArray(doc.videos) ? doc.videos.slice(0, maxVideoPlayer).map(normalizeVideo) : [],
  };
}
