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

/** min(max(v, lo), hi) when the range is not empty, else lo. */
export function limit(v: number, lo: number, hi: number): number {
  return hi >= lo ? Math.min(Math.max(v, lo), hi) : lo;
}

/** Fits a rectangle into the canvas: sizes first, then the position. Rounds nothing. */
export function fitRect<R extends Rect>(r: R, targetWidth: number, targetHeight: number): R {
  const width = Math.max(MIN_SIZE, Math.min(r.width, targetWidth));
  const height = Math.max(MIN_SIZE, Math.min(r.height, targetHeight));
  return {
    ...r,
    width,
    height,
    x: limit(r.x, 0, Math.max(0, targetWidth - width)),
    y: limit(r.y, 0, Math.max(0, targetHeight - height)),
  };
}

/** Share of the target a new object takes. */
export const WIDGET_FRACTION = 0.25;
export const VIDEO_FRACTION = 0.4;
const CASCADE_STEP = 24;

/** A new object, centred and then moved 24 px down and right per object of its group already there. */
export function placeNew(targetWidth: number, targetHeight: number, fraction: number, index: number): Rect {
  const width = Math.max(MIN_SIZE, roundHalfUp(targetWidth * fraction));
  const height = Math.max(MIN_SIZE, roundHalfUp(targetHeight * fraction));
  return {
    x: limit(roundHalfUp((targetWidth - width) / 2) + CASCADE_STEP * index, 0, Math.max(0, targetWidth - width)),
    y: limit(roundHalfUp((targetHeight - height) / 2) + CASCADE_STEP * index, 0, Math.max(0, targetHeight - height)),
    width,
    height,
  };
}

/** Where a move puts the rectangle: the start position plus the travel in design pixels, kept on the canvas. */
export function movedPosition(start: Rect, dx: number, dy: number, targetWidth: number, targetHeight: number) {
  return {
    x: roundHalfUp(limit(start.x + dx, 0, Math.max(0, targetWidth - start.width))),
    y: roundHalfUp(limit(start.y + dy, 0, Math.max(0, targetHeight - start.height))),
  };
}

export type Handle = 'nw' | 'n' | 'ne' | 'e' | 'se' | 's' | 'sw' | 'w';
export const HANDLES: readonly Handle[] = ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'];

/**
 * The rectangle a resize gives: the opposite edges stay, no side gets below
 * the minimum or leaves the canvas, and a ratio (width over height) ties the
 * free side to the dragged one.
 */
export function resizedRect(
  handle: Handle,
  start: Rect,
  dx: number,
  dy: number,
  targetWidth: number,
  targetHeight: number,
  ratio?: number,
): Rect {
  const { x: x0, y: y0, width: w0, height: h0 } = start;
  let x = x0;
  let y = y0;
  let w = w0;
  let h = h0;
  const west = handle.includes('w');
  const north = handle.includes('n');
  if (west) {
    const r = x0 + w0;
    x = limit(x0 + dx, 0, r - MIN_SIZE);
    w = r - x;
  }
  if (north) {
    const b = y0 + h0;
    y = limit(y0 + dy, 0, b - MIN_SIZE);
    h = b - y;
  }
  if (handle.includes('e')) w = limit(w0 + dx, MIN_SIZE, Math.max(MIN_SIZE, targetWidth - x0));
  if (handle.includes('s')) h = limit(h0 + dy, MIN_SIZE, Math.max(MIN_SIZE, targetHeight - y0));
  if (ratio !== undefined) {
    if (handle === 'n' || handle === 's') {
      w = limit(roundHalfUp(h * ratio), MIN_SIZE, targetWidth);
    } else {
      h = limit(roundHalfUp(w / ratio), MIN_SIZE, targetHeight);
      if (north) y = limit(y0 + h0 - h, 0, y0 + h0 - MIN_SIZE);
    }
  }
  return { x: roundHalfUp(x), y: roundHalfUp(y), width: roundHalfUp(w), height: roundHalfUp(h) };
}

/** Width over height of a locked aspect ratio; undefined when free. */
export function ratioOf(aspect: string): number | undefined {
  switch (aspect) {
    case '4:3':
      return 4 / 3;
    case '16:9':
      return 16 / 9;
    case '21:9':
      return 21 / 9;
    default:
      return undefined;
  }
}

/** A rectangle scaled with the canvas: it keeps its place and size as a share of the target. */
export function rescaledRect<R extends Rect>(r: R, sx: number, sy: number): R {
  return {
    ...r,
    x: roundHalfUp(r.x * sx),
    y: roundHalfUp(r.y * sy),
    width: Math.max(MIN_SIZE, roundHalfUp(r.width * sx)),
    height: Math.max(MIN_SIZE, roundHalfUp(r.height * sy)),
  };
}
