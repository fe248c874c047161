// Choose Image…, the clear button and the thumbnail shared by background and overlay.
import { useState } from 'preact/hooks';
import { assetUrl } from '../../commands/assets';
import { translate } from '../../i18n/i18n';
import { toast } from '../../state/toasts';
import { IconClose } from '../common/icons';

export function ImagePicker(p: {
  path: string;
  pick: () => Promise<string | null>;
  apply: (path: string) => void;
  clear: () => void;
}) {
  const [failed, setFailed] = useState<string | null>(null);
  const choose = async () => {
    try {
      const path = await p.pick();
      if (path !== null) p.apply(path);
    } catch (e) {
      toast(translate('inspector.filePickerFailedToast', { error: String(e) }), 'error');
    }
  };
  return (
    <div class="field">
      <div class="picker-row">
        <button type="button" class="button" onClick={() => void choose()}>
          {translate('inspector.chooseImage')}
        </button>
        <button
          type="button"
          class="button icon-button"
          aria-label={translate('inspector.clearImage')}
          title={translate('inspector.clearImage')}
          disabled={p.path === ''}
          onClick={p.clear}
        >
          <IconClose size={14} />
        </button>
      </div>
      {p.path !== '' && failed !== p.path && (
        <div class="thumbnail" title={p.path}>
          <img src={assetUrl(p.path)} alt="" draggable={false} onError={() => setFailed(p.path)} />
        </div>
      )}
    </div>
  );
}
