import { signal } from '@preact/signals';

export const INSPECTOR_DEFAULT_WIDTH = 320;
export const INSPECTOR_MIN_WIDTH = 260;
export const INSPECTOR_MAX_WIDTH = 560;

/** Screen pixels. A width from the settings is taken as it is; dragging brings it into range. */
export const inspectorW = signal<number>(INSPECTOR_DEFAULT_WIDTH);

/** The canvas scale, design pixels to screen pixels; 0 until the canvas is measured. */
export const canvasZoom = signal<number>(0);

/** The inspector width a splitter drag gives: leftwards widens, within the limits. */
export function draggedInspectorWidth(startWidth: number, pointerTravelX: number): number {
  return Math.min(INSPECTOR_MAX_WIDTH, Math.max(INSPECTOR_MIN_WIDTH, startWidth - pointerTravelX));
}
