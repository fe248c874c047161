// A modal dialog centred in the window for the News and the User Manual.
import type { ComponentChildren } from 'preact';
import { translate } from '../../i18n/i18n';
import { IconClose } from '../common/icons';
import { useModal } from '../common/useModal';

export function Viewer({ title, onClose, children }: { title: string; onClose: () => void; children: ComponentChildren }) {
  const closeButton = useModal(onClose);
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
