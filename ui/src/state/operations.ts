// The named operations through which the canvas and the inspector change the
// design. Each builds a new design (objects are replaced, never changed in
// place) and commits it, which requests the project-path write.
import type {
  AspectRatioLock,
  BackgroundKind,
  Design,
  LayoutMode,
  OverlayKind,
  RotationDirection,
  VideoWindow,
  Widget,
  WidgetKind,
} from '../commands/types';
import { maxVideoPlayer } from './config';
import { commitDesign, design } from './design';
import {
  defaultOverlayRect,
  fitRect,
  placeNew,
  ratioOf,
  rescaledRect,
  roundHalfUp,
  VIDEO_FRACTION,
  WIDGET_FRACTION,
} from './geometry';
import { newId } from './ids';
import { deselect, selection } from './selection';

const d = () => design.value;

export function addWidget(kind: WidgetKind): string {
  const cur = d();
  const w: Widget = {
    id: newId('w-'),
    kind,
    ...placeNew(cur.targetWidth, cur.targetHeight, WIDGET_FRACTION, cur.widgets.length),
    url: '',
    previewContent: false,
    suppressPopups: false,
    autoReload: false,
    titleFontSize: 'medium',
    leadFontSize: 'medium',
    intervalSeconds: 8,
    pictureLocation: 'top',
    bottomMarginPx: 0,
  };
  commitDesign({ ...cur, widgets: [...cur.widgets, w] });
  selection.value = { kind: 'widget', id: w.id };
  return w.id;
}

export function addVideo(): string | undefined {
  const cur = d();
  if (cur.videos.length >= maxVideoPlayer.value) return undefined;
  const v: VideoWindow = {
    id: newId('v-'),
    ...placeNew(cur.targetWidth, cur.targetHeight, VIDEO_FRACTION, cur.videos.length),
    sourceUrl: '',
    volume: 100,
    aspectRatio: 'free',
    previewContent: false,
  };
  commitDesign({ ...cur, videos: [...cur.videos, v] });
  selection.value = { kind: 'video', id: v.id };
  return v.id;
}

export function addBackground(): void {
  setLayoutMode('background');
  selection.value = { kind: 'background' };
}

export function addOverlay(): void {
  setLayoutMode('overlay');
  selection.value = { kind: 'overlay' };
}

export function updateWidget(id: string, changes: Partial<Omit<Widget, 'id'>>): void {
  const cur = d();
  commitDesign({
    ...cur,
    widgets: cur.widgets.map((w) => (w.id === id ? fitRect({ ...w, ...changes }, cur.targetWidth, cur.targetHeight) : w)),
  });
}

export function updateVideo(id: string, changes: Partial<Omit<VideoWindow, 'id'>>): void {
  const cur = d();
  commitDesign({
    ...cur,
    videos: cur.videos.map((v) => {
      if (v.id !== id) return v;
      const merged = { ...v, ...changes };
      merged.volume = Math.min(100, Math.max(0, roundHalfUp(merged.volume)));
      return fitRect(merged, cur.targetWidth, cur.targetHeight);
    }),
  });
}

export function updateOverlay(changes: Partial<Design['overlay']>): void {
  const cur = d();
  commitDesign({ ...cur, overlay: fitRect({ ...cur.overlay, ...changes }, cur.targetWidth, cur.targetHeight) });
}

/** Removes the selected widget or video window; other selections are left alone. */
export function removeSelected(): void {
  const sel = selection.value;
  const cur = d();
  if (sel.kind === 'widget') commitDesign({ ...cur, widgets: cur.widgets.filter((w) => w.id !== sel.id) });
  else if (sel.kind === 'video') commitDesign({ ...cur, videos: cur.videos.filter((v) => v.id !== sel.id) });
  else return;
  deselect();
}

/** Rescales the design to a new target; every object keeps its share of the canvas. */
export function setResolution(w: number, h: number): void {
  if (!Number.isFinite(w) || !Number.isFinite(h) || w <= 0 || h <= 0) return;
  const cur = d();
  const sx = w / cur.targetWidth;
  const sy = h / cur.targetHeight;
  commitDesign({
    ...cur,
    targetWidth: roundHalfUp(w),
    targetHeight: roundHalfUp(h),
    widgets: cur.widgets.map((x) => rescaledRect(x, sx, sy)),
    videos: cur.videos.map((x) => rescaledRect(x, sx, sy)),
    overlay: rescaledRect(cur.overlay, sx, sy),
  });
}

export type Orientation = 'horizontal' | 'flip90' | 'flip270';

export const isPortrait = (x: Design): boolean => x.targetHeight > x.targetWidth;

/** The resolution as the screen's maker states it: the larger side first for a portrait design. */
export function nativeResolution(x: Design): { width: number; height: number } {
  return isPortrait(x)
    ? { width: x.targetHeight, height: x.targetWidth }
    : { width: x.targetWidth, height: x.targetHeight };
}

export function orientationOf(x: Design): Orientation {
  if (!isPortrait(x)) return 'horizontal';
  return x.rotationDirection === '90' ? 'flip90' : 'flip270';
}

/** Applies a native resolution in an orientation: portrait swaps the sides and records the turn. */
export function applyNativeResolution(nw: number, nh: number, orientation: Orientation): void {
  if (orientation === 'horizontal') {
    setResolution(nw, nh);
    return;
  }
  setResolution(nh, nw);
  setRotationDirection(orientation === 'flip90' ? '90' : '270');
}

export function setRotationDirection(r: RotationDirection): void {
  commitDesign({ ...d(), rotationDirection: r });
}

export function setFrameRate(rate: string): void {
  commitDesign({ ...d(), frameRate: rate });
}

function setBackground(changes: Partial<Design['background']>): void {
  const cur = d();
  commitDesign({ ...cur, background: { ...cur.background, ...changes } });
}

export const setBackgroundKind = (kind: BackgroundKind) => setBackground({ kind });
export const setBackgroundColor = (color: string) => setBackground({ kind: 'color', color });
export const setBackgroundImage = (imagePath: string) => setBackground({ kind: 'image', imagePath });
export const clearBackgroundImage = () => setBackground({ imagePath: '' });
export const setBackgroundMode = (mode: number) => setBackground({ mode });
export const setBackgroundPage = (htmlUrl: string) => setBackground({ kind: 'html', htmlUrl });

function setOverlay(changes: Partial<Design['overlay']>): void {
  const cur = d();
  commitDesign({ ...cur, overlay: { ...cur.overlay, ...changes } });
}

export const setOverlayKind = (kind: OverlayKind) => setOverlay({ kind });
export const setOverlayImage = (imagePath: string) => setOverlay({ kind: 'image', imagePath });
export const clearOverlayImage = () => setOverlay({ imagePath: '' });
export const setOverlayPage = (htmlUrl: string) => setOverlay({ kind: 'html', htmlUrl });

export function setLayoutMode(layoutMode: LayoutMode): void {
  commitDesign({ ...d(), layoutMode });
}

function video(id: string): VideoWindow | undefined {
  return d().videos.find((v) => v.id === id);
}

export function setVideoRatio(id: string, aspectRatio: AspectRatioLock): void {
  const v = video(id);
  if (!v) return;
  const q = ratioOf(aspectRatio);
  updateVideo(id, q === undefined ? { aspectRatio } : { aspectRatio, height: roundHalfUp(v.width / q) });
}

export function setVideoWidth(id: string, width: number): void {
  const v = video(id);
  if (!v) return;
  const q = ratioOf(v.aspectRatio);
  updateVideo(id, q === undefined ? { width } : { width, height: roundHalfUp(width / q) });
}

export function setVideoHeight(id: string, height: number): void {
  const v = video(id);
  if (!v) return;
  const q = ratioOf(v.aspectRatio);
  updateVideo(id, q === undefined ? { height } : { height, width: roundHalfUp(height * q) });
}

export function removeBackground(): void {
  const cur = d();
  commitDesign({
    ...cur,
    background: { kind: 'color', color: '#000000', imagePath: '', mode: 3, htmlUrl: '' },
    layoutMode: cur.layoutMode === 'background' ? 'neither' : cur.layoutMode,
  });
  deselect();
}

export function removeOverlay(): void {
  const cur = d();
  commitDesign({
    ...cur,
    overlay: { kind: 'image', imagePath: '', htmlUrl: '', ...defaultOverlayRect(cur.targetWidth, cur.targetHeight) },
    layoutMode: cur.layoutMode === 'overlay' ? 'neither' : cur.layoutMode,
  });
  deselect();
}
