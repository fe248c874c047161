// A full-height panel at the window's right edge above a dimmed backdrop.
// The backdrop, the close button and Escape close it; opening it moves the
// focus to its close button, closing gives it back.
import type { ComponentChildren } from 'preact';
import { translate } from '../../i18n/i18n';
import { IconClose } from './icons';
import { useModal } from './useModal';

interface Props {
  title: string;
  /** CSS width, e.g. "min(420px, 92vw)". */
  width: string;
  /** How far off the right edge the slide starts, in pixels. */
  slideFrom: number;
  /** Opacity of the black backdrop. */
  backdrop: number;
  onClose: () => void;
  footer?: ComponentChildren;
  children: ComponentChildren;
  className?: string;
}

export function Drawer(p: Props) {
  const closeButton = useModal(p.onClose);

  return (
    <div class="drawer-layer">
      <div class="drawer-backdrop" style={{ background: `rgb(0 0 0 / ${p.backdrop * 100}%)` }} onPointerDown={p.onClose} />
      <section
        class={`drawer ${p.className ?? ''}`}
        role="dialog"
        aria-modal="true"
        aria-label={p.title}
        style={{ width: p.width, '--slide-from': `${p.slideFrom}px` }}
      >
        <header class="drawer-head">
          <h2>{p.title}</h2>
          <button
            ref={closeButton}
            type="button"
            class="top-button icon-only"
            aria-label={translate('common.close')}
            title={translate('common.close')}
            onClick={p.onClose}
          >
            <IconClose />
          </button>
        </header>
        <div class="drawer-body">{p.children}</div>
        {p.footer && <footer class="drawer-foot">{p.footer}</footer>}
      </section>
    </div>
  );
}
