// A modal dialog centred in the window for the News and the User Manual.
import type { ComponentChildren } from 'preact';
import { useEffect, useLayoutEffect, useRef } from 'preact/hooks';
import { translate } from '../../i18n/i18n';
import { IconClose } from '../common/icons';

export function Viewer({ title, onClose, children }: { title: string; onClose: () => void; children: ComponentChildren }) {
  const closeButton = useRef<HTMLButtonElement>(null);
  useLayoutEffect(() => {
    const before = document.activeElement as HTMLElement | null;
    closeButton.current?.focus({ preventScroll: true });
    return () => before?.focus?.({ preventScroll: true });
  }, []);
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      e.preventDefault();
      e.stopImmediatePropagation();
      onClose();
    };
    document.addEventListener('keydown', onKey, true);
    return () => document.removeEventListener('keydown', onKey, true);
  }, [onClose]);
  return (
    <div
      class="viewer-layer"
      onPointerDown={(e) => {
        if (e.target === e.currentTarget) onClose();
      }}
    >
      <section class="viewer" role="dialog" aria-modal="true" aria-label={title}>
        <button
          ref={closeButton}
          type="button"
          class="viewer-close"
          aria-label={translate('common.close')}
          title={translate('common.close')}
          onClick={onClose}
        >
          <IconClose />
        </button>
        {children}
      </section>
    </div>
  );
}
