// Move and resize gestures. Each is computed from the snapshot taken at the
// pointer press plus the pointer's whole travel divided by the scale, never by
// summing small steps, so rounding never drifts.
//
// While a gesture runs, its rectangle lives in a signal of its own that only
// that rectangle (and the inspector's fields) read, so hundreds of other
// objects are not rendered again on every pointer move; the release hands the
// final rectangle to the object's update operation.
import { signal, type Signal } from '@preact/signals';
import { design } from '../../state/design';
import { movedPosition, ratioOf, resizedRect, type Handle, type Rect } from '../../state/geometry';
import { canvasZoom } from '../../state/layout';
import { updateOverlay, updateVideo, updateWidget } from '../../state/operations';
import { selection } from '../../state/selection';

export type Target = { group: 'widget' | 'video'; id: string } | { group: 'overlay' };

type Gesture =
  | { kind: 'moving'; target: Target; start: Rect; px: number; py: number; scale: number }
  | { kind: 'resizing'; target: Target; handle: Handle; start: Rect; px: number; py: number; scale: number };

/** At most one gesture per pointer. */
const gestures = new Map<number, Gesture>();

export const targetKey = (t: Target): string => (t.group === 'overlay' ? 'overlay' : `${t.group}:${t.id}`);

const live = new Map<string, Signal<Rect | null>>();

/** The rectangle a running gesture gives the object, or null while none runs. */
export function liveRect(key: string): Signal<Rect | null> {
  let s = live.get(key);
  if (!s) live.set(key, (s = signal<Rect | null>(null)));
  return s;
}

function rectOf(t: Target): (Rect & { aspectRatio?: string }) | undefined {
  const d = design.value;
  if (t.group === 'overlay') return d.overlay;
  if (t.group === 'widget') return d.widgets.find((w) => w.id === t.id);
  return d.videos.find((v) => v.id === t.id);
}

function apply(t: Target, changes: Partial<Rect>): void {
  if (t.group === 'overlay') updateOverlay(changes);
  else if (t.group === 'widget') updateWidget(t.id, changes);
  else updateVideo(t.id, changes);
}

export function select(t: Target): void {
  const sel = selection.value;
  if (t.group === 'overlay') {
    if (sel.kind !== 'overlay') selection.value = { kind: 'overlay' };
  } else {
    const kind = t.group;
    if (sel.kind !== kind || sel.id !== t.id) selection.value = { kind, id: t.id };
  }
}

/** Pointer press on a rectangle (handle undefined) or on one of its handles. */
export function beginGesture(e: PointerEvent, t: Target, handle?: Handle): void {
  if (e.button !== 0) return;
  select(t);
  const scale = canvasZoom.value;
  const r = rectOf(t);
  if (scale <= 0 || !r) return;
  e.preventDefault();
  e.stopPropagation();
  (e.currentTarget as Element).setPointerCapture(e.pointerId);
  const start = { x: r.x, y: r.y, width: r.width, height: r.height };
  gestures.set(
    e.pointerId,
    handle
      ? { kind: 'resizing', target: t, handle, start, px: e.clientX, py: e.clientY, scale }
      : { kind: 'moving', target: t, start, px: e.clientX, py: e.clientY, scale },
  );
}

export function continueGesture(e: PointerEvent): void {
  const g = gestures.get(e.pointerId);
  if (!g) return;
  const dx = (e.clientX - g.px) / g.scale;
  const dy = (e.clientY - g.py) / g.scale;
  const d = design.value;
  const slot = liveRect(targetKey(g.target));
  if (g.kind === 'moving') {
    slot.value = { ...g.start, ...movedPosition(g.start, dx, dy, d.targetWidth, d.targetHeight) };
    return;
  }
  const ratio = g.target.group === 'video' ? ratioOf(rectOf(g.target)?.aspectRatio ?? 'free') : undefined;
  slot.value = resizedRect(g.handle, g.start, dx, dy, d.targetWidth, d.targetHeight, ratio);
}

/** Release or cancel: the gesture's last rectangle goes into the design. */
export function endGesture(e: PointerEvent): void {
  const g = gestures.get(e.pointerId);
  if (!g) return;
  gestures.delete(e.pointerId);
  const slot = liveRect(targetKey(g.target));
  const r = slot.peek();
  if (r) apply(g.target, g.kind === 'moving' ? { x: r.x, y: r.y } : r);
  slot.value = null;
}
