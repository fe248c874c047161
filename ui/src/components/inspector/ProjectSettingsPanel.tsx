import { useId } from 'preact/hooks';
import { translate } from '../../i18n/i18n';
import { frequencies, resolutions } from '../../state/config';
import { design } from '../../state/design';
import {
  applyNativeResolution,
  nativeResolution,
  orientationOf,
  setFrameRate,
  type Orientation,
} from '../../state/operations';
import { Field, Segmented } from './fields';

export function ProjectSettingsPanel() {
  const d = design.value;
  const native = nativeResolution(d);
  const orientation = orientationOf(d);
  const resId = useId();
  const freqId = useId();
  const nativeKey = `${native.width}x${native.height}`;
  const listed = resolutions.value.some((r) => `${r.width}x${r.height}` === nativeKey);

  const twoLine = (top: string, bottom?: string) => (
    <span class="two-line">
      <span>{top}</span>
      {bottom && <small>{bottom}</small>}
    </span>
  );

  return (
    <div class="panel">
      <Field label={translate('inspector.resolution')} id={resId}>
        <select
          id={resId}
          name="resolution"
          value={listed ? nativeKey : ''}
          onChange={(e) => {
            const [w, h] = e.currentTarget.value.split('x').map(Number);
            if (w && h) applyNativeResolution(w, h, orientation);
          }}
        >
          {!listed && <option value="" disabled hidden />}
          {resolutions.value.map((r) => (
            <option key={`${r.width}x${r.height}`} value={`${r.width}x${r.height}`}>
              {r.width} × {r.height}
            </option>
          ))}
        </select>
      </Field>
      <Segmented<Orientation>
        label={translate('inspector.orientation')}
        name="orientation"
        value={orientation}
        commit={(o) => applyNativeResolution(native.width, native.height, o)}
        choices={[
          { value: 'horizontal', label: twoLine(translate('inspector.orientationHorizontal')) },
          {
            value: 'flip90',
            label: twoLine(translate('inspector.orientationVertical'), translate('inspector.orientationFlip90')),
          },
          {
            value: 'flip270',
            label: twoLine(translate('inspector.orientationVertical'), translate('inspector.orientationFlip270')),
          },
        ]}
      />
      <Field label={translate('inspector.frequency')} id={freqId}>
        <select
          id={freqId}
          name="frequency"
          value={frequencies.value.includes(d.frameRate) ? d.frameRate : ''}
          onChange={(e) => {
            if (e.currentTarget.value !== '') setFrameRate(e.currentTarget.value);
          }}
        >
          {!frequencies.value.includes(d.frameRate) && <option value="" disabled hidden />}
          {frequencies.value.map((f) => (
            <option key={f} value={f}>
              {f}
            </option>
          ))}
        </select>
      </Field>
    </div>
  );
}
