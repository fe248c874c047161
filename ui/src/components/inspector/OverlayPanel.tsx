import { pickOverlayImage } from '../../commands/commands';
import type { OverlayKind } from '../../commands/types';
import { translate } from '../../i18n/i18n';
import { design } from '../../state/design';
import {
  clearOverlayImage,
  removeOverlay,
  setOverlayImage,
  setOverlayKind,
  setOverlayPage,
  updateOverlay,
} from '../../state/operations';
import { RemoveButton, Segmented, TextField } from './fields';
import { ImagePicker } from './ImagePicker';
import { RectFields } from './RectFields';

export function OverlayPanel() {
  const o = design.value.overlay;
  return (
    <div class="panel">
      <RectFields
        stageKey="overlay"
        rect={o}
        read={() => design.value.overlay}
        setX={(x) => updateOverlay({ x })}
        setY={(y) => updateOverlay({ y })}
        setWidth={(width) => updateOverlay({ width })}
        setHeight={(height) => updateOverlay({ height })}
      />
      <Segmented<OverlayKind>
        name="overlay-kind"
        value={o.kind}
        commit={setOverlayKind}
        choices={[
          { value: 'image', label: translate('inspector.kindImage') },
          { value: 'html', label: translate('inspector.kindHtml') },
        ]}
      />
      {o.kind === 'html' ? (
        <TextField
          name="overlay-url"
          label={translate('inspector.url')}
          placeholder={translate('inspector.urlPlaceholder')}
          value={o.htmlUrl}
          commit={setOverlayPage}
        />
      ) : (
        <ImagePicker path={o.imagePath} pick={pickOverlayImage} apply={setOverlayImage} clear={clearOverlayImage} />
      )}
      <p class="field-hint">{translate('inspector.overlayHint')}</p>
      <RemoveButton label={translate('inspector.removeOverlay')} onClick={removeOverlay} />
    </div>
  );
}
