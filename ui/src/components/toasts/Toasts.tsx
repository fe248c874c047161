import { useEffect, useRef, useState } from 'preact/hooks';
import { dismissToast, toasts, type Toast } from '../../state/toasts';

const FADE_MS = 160;

/** Short notifications, newest last, in the bottom right corner above everything. */
export function Toasts() {
  const current = toasts.value;
  // Toasts that left the list stay on screen for their fade-out.
  const [leaving, setLeaving] = useState<Toast[]>([]);
  const previous = useRef<readonly Toast[]>([]);
  useEffect(() => {
    const gone = previous.current.filter((t) => !current.some((c) => c.id === t.id));
    previous.current = current;
    if (gone.length === 0) return;
    setLeaving((l) => [...l, ...gone]);
    setTimeout(() => setLeaving((l) => l.filter((t) => !gone.includes(t))), FADE_MS);
  }, [current]);

  const shown = [...current.map((t) => ({ t, out: false })), ...leaving.map((t) => ({ t, out: true }))].sort(
    (a, b) => a.t.id - b.t.id,
  );
  return (
    <div class="toasts" role="status" aria-live="polite">
      {shown.map(({ t, out }) => (
        <div
          key={t.id}
          class={`toast toast-${t.kind} selectable${out ? ' leaving' : ''}`}
          data-kind={t.kind}
          onClick={() => dismissToast(t.id)}
        >
          <span class="toast-dot" aria-hidden="true" />
          <span class="toast-msg">{t.msg}</span>
        </div>
      ))}
    </div>
  );
}
