// The design being edited. Nothing edits it in place: every operation builds a
// new value, so everything drawn from it is redrawn, and every operation ends
// by requesting the project-path write.
import { signal } from '@preact/signals';
import type { Design } from '../commands/types';
import { defaultOverlayRect } from './geometry';
import { newId } from './ids';
import { requestProjectPathWrite } from './settings';

export function newDesign(name: string): Design {
  return {
    id: newId('d-'),
    name,
    targetWidth: 1920,
    targetHeight: 1080,
    rotationDirection: '90',
    frameRate: '60p',
    background: { kind: 'color', color: '#000000', imagePath: '', mode: 3, htmlUrl: '' },
    overlay: { kind: 'image', imagePath: '', htmlUrl: '', ...defaultOverlayRect(1920, 1080) },
    layoutMode: 'neither',
    widgets: [],
    videos: [],
  };
}

// Named before start-up in English; start-up renames it in the language then in force.
export const design = signal<Design>(newDesign('Untitled Design'));

/** Replaces the design and requests the project-path write: the one way designs change. */
export function commitDesign(next: Design): void {
  design.value = next;
  requestProjectPathWrite();
}

export function setDesignName(name: string): void {
  commitDesign({ ...design.value, name });
}

/** Empties widgets and video windows; everything else stays as it is. */
export function clearCanvas(): void {
  commitDesign({ ...design.value, widgets: [], videos: [] });
}

/**
 * A fresh copy with exactly the design's fields, so that nothing else the page
 * may hold on these objects ever reaches the core.
 */
export function designSnapshot(d: Design = design.value): Design {
  const b = d.background;
  const o = d.overlay;
  return {
    id: d.id,
    name: d.name,
    targetWidth: d.targetWidth,
    targetHeight: d.targetHeight,
    rotationDirection: d.rotationDirection,
    frameRate: d.frameRate,
    background: { kind: b.kind, color: b.color, imagePath: b.imagePath, mode: b.mode, htmlUrl: b.htmlUrl },
    overlay: {
      kind: o.kind,
      imagePath: o.imagePath,
      htmlUrl: o.htmlUrl,
      x: o.x,
      y: o.y,
      width: o.width,
      height: o.height,
    },
    layoutMode: d.layoutMode,
    widgets: d.widgets.map((w) => ({
      id: w.id,
      kind: w.kind,
      x: w.x,
      y: w.y,
      width: w.width,
      height: w.height,
      url: w.url,
      previewContent: w.previewContent,
      suppressPopups: w.suppressPopups,
      autoReload: w.autoReload,
      titleFontSize: w.titleFontSize,
      leadFontSize: w.leadFontSize,
      intervalSeconds: w.intervalSeconds,
      pictureLocation: w.pictureLocation,
      bottomMarginPx: w.bottomMarginPx,
    })),
    videos: d.videos.map((v) => ({
      id: v.id,
      x: v.x,
      y: v.y,
      width: v.width,
      height: v.height,
      sourceUrl: v.sourceUrl,
      volume: v.volume,
      aspectRatio: v.aspectRatio,
      previewContent: v.previewContent,
    })),
  };
}
