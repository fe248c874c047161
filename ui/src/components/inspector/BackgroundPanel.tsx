import { useId } from 'preact/hooks';
import { pickBackgroundImage } from '../../commands/commands';
import type { BackgroundKind } from '../../commands/types';
import { translate } from '../../i18n/i18n';
import { design } from '../../state/design';
import {
  clearBackgroundImage,
  removeBackground,
  setBackgroundColor,
  setBackgroundImage,
  setBackgroundKind,
  setBackgroundMode,
  setBackgroundPage,
} from '../../state/operations';
import { Field, RemoveButton, Segmented, TextField } from './fields';
import { ImagePicker } from './ImagePicker';

export function BackgroundPanel() {
  const b = design.value.background;
  const colourId = useId();
  return (
    <div class="panel">
      <Segmented<BackgroundKind>
        name="background-kind"
        value={b.kind}
        commit={setBackgroundKind}
        choices={[
          { value: 'color', label: translate('inspector.kindColor') },
          { value: 'image', label: translate('inspector.kindImage') },
          { value: 'html', label: translate('inspector.kindHtml') },
        ]}
      />
      {b.kind === 'color' && (
        <Field label={translate('inspector.color')} id={colourId}>
          <div class="colour-row">
            <input
              id={colourId}
              type="color"
              name="background-color"
              value={b.color}
              onInput={(e) => setBackgroundColor(e.currentTarget.value)}
            />
            <span class="colour-value selectable">{b.color}</span>
          </div>
        </Field>
      )}
      {b.kind === 'html' && (
        <TextField
          name="background-url"
          label={translate('inspector.url')}
          placeholder={translate('inspector.urlPlaceholder')}
          hint={translate('inspector.htmlBackgroundHint')}
          value={b.htmlUrl}
          commit={setBackgroundPage}
        />
      )}
      {b.kind === 'image' && (
        <>
          <ImagePicker path={b.imagePath} pick={pickBackgroundImage} apply={setBackgroundImage} clear={clearBackgroundImage} />
          <Segmented<number>
            label={translate('inspector.scalingMode')}
            name="background-mode"
            value={[0, 1, 2, 3].includes(b.mode) ? b.mode : 3}
            commit={setBackgroundMode}
            choices={[
              { value: 0, label: translate('inspector.modeCenter'), title: translate('inspector.modeCenterHint') },
              { value: 1, label: translate('inspector.modeFit'), title: translate('inspector.modeFitHint') },
              { value: 2, label: translate('inspector.modeFill'), title: translate('inspector.modeFillHint') },
              { value: 3, label: translate('inspector.modeStretch'), title: translate('inspector.modeStretchHint') },
            ]}
          />
        </>
      )}
      <RemoveButton label={translate('inspector.removeBackground')} onClick={removeBackground} />
    </div>
  );
}
