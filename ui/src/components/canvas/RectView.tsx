// One object on the stage. Memoised on plain props: while one rectangle is
// dragged, the others keep their props and are not rendered again.
import type { ComponentChildren } from 'preact';
import { memo } from '../common/memo';
import { HANDLES } from '../../state/geometry';
import { beginGesture, continueGesture, endGesture, liveRect, targetKey, type Target } from './gestures';

interface Props {
  target: Target;
  x: number;
  y: number;
  width: number;
  height: number;
  label: string;
  link: string;
  noUrlText: string;
  colour: string;
  z: number;
  selected: boolean;
  filled: boolean;
  kind: string;
  children?: ComponentChildren;
}

const onMove = (e: PointerEvent) => continueGesture(e);
const onEnd = (e: PointerEvent) => endGesture(e);

function RectViewImpl(p: Props) {
  // Only this rectangle subscribes to its own gesture.
  const r = liveRect(targetKey(p.target)).value ?? p;
  return (
    <div
      class={`designer-rect${p.selected ? ' selected' : ''}${p.filled ? ' filled' : ''}`}
      data-kind={p.kind}
      data-label={p.label}
      role="button"
      tabIndex={0}
      aria-label={p.label}
      aria-pressed={p.selected}
      style={{
        left: `${r.x}px`,
        top: `${r.y}px`,
        width: `${r.width}px`,
        height: `${r.height}px`,
        zIndex: p.z,
        '--rect-colour': p.colour,
      }}
      onPointerDown={(e) => beginGesture(e, p.target)}
      onPointerMove={onMove}
      onPointerUp={onEnd}
      onPointerCancel={onEnd}
    >
      <div class="rect-content">{p.children}</div>
      <div class="rect-bar rect-label">{p.label}</div>
      <div class="rect-bar rect-link" title={p.link || undefined}>
        {p.link || p.noUrlText}
      </div>
      {HANDLES.map((h) => (
        <div
          key={h}
          class={`handle handle-${h}`}
          data-handle={h}
          onPointerDown={(e) => beginGesture(e, p.target, h)}
          onPointerMove={onMove}
          onPointerUp={onEnd}
          onPointerCancel={onEnd}
        />
      ))}
    </div>
  );
}

const same = (a: Props, b: Props) =>
  a.x === b.x &&
  a.y === b.y &&
  a.width === b.width &&
  a.height === b.height &&
  a.label === b.label &&
  a.link === b.link &&
  a.noUrlText === b.noUrlText &&
  a.colour === b.colour &&
  a.z === b.z &&
  a.selected === b.selected &&
  a.filled === b.filled &&
  a.kind === b.kind &&
  a.children === b.children &&
  (a.target.group === 'overlay' ? b.target.group === 'overlay' : b.target.group !== 'overlay' && a.target.id === b.target.id);

export const RectView = memo(RectViewImpl, same);
