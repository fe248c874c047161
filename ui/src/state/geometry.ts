// Geometry shared by the design state and the canvas; all values are design pixels.

/** No rectangle is ever narrower or lower than this. */
export const MIN_SIZE = 20;

/** Rounds to the nearest whole number, halves upwards (also for negatives). */
export function roundHalfUp(v: number): number {
  return Math.floor(v + 0.5);
}

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The centred quarter-size rectangle an overlay starts with. */
export function defaultOverlayRect(targetWidth: number, targetHeight: number): Rect {
  const width = Math.max(MIN_SIZE, roundHalfUp(targetWidth * 0.25));
  const height = Math.max(MIN_SIZE, roundHalfUp(targetHeight * 0.25));
  return {
    x: roundHalfUp((targetWidth - width) / 2),
    y: roundHalfUp((targetHeight - height) / 2),
    width,
    height,
  };
}

/** Design pixels to screen pixels: the picture fits the area; 0 while anything is unmeasured. */
export function canvasScale(availableWidth: number, availableHeight: number, targetWidth: number, targetHeight: number): number {
  if (availableWidth <= 0 || availableHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return 0;
  return Math.min(availableWidth / targetWidth, availableHeight / targetHeight);
}
