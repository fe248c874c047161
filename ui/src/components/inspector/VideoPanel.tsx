import type { AspectRatioLock, VideoWindow } from '../../commands/types';
import { translate } from '../../i18n/i18n';
import { design } from '../../state/design';
import { removeSelected, setVideoHeight, setVideoRatio, setVideoWidth, updateVideo } from '../../state/operations';
import { Field, RemoveButton, Segmented, Switch, TextField } from './fields';
import { RectFields } from './RectFields';

export function VideoPanel({ video: v }: { video: VideoWindow }) {
  const id = v.id;
  const ratioText = v.aspectRatio === 'free' ? '' : v.aspectRatio;
  return (
    <div class="panel">
      <RectFields
        stageKey={`video:${id}`}
        rect={v}
        read={() => design.value.videos.find((x) => x.id === id)}
        setX={(x) => updateVideo(id, { x })}
        setY={(y) => updateVideo(id, { y })}
        setWidth={(w) => setVideoWidth(id, w)}
        setHeight={(h) => setVideoHeight(id, h)}
      />
      <Segmented<AspectRatioLock>
        name="aspectRatio"
        label={translate('inspector.scalingMode')}
        value={v.aspectRatio}
        commit={(r) => setVideoRatio(id, r)}
        choices={[
          { value: '4:3', label: '4:3' },
          { value: '16:9', label: '16:9' },
          { value: '21:9', label: '21:9' },
          { value: 'free', label: translate('inspector.ratioFree') },
        ]}
      />
      <p class="field-hint">
        {v.aspectRatio === 'free'
          ? translate('inspector.ratioFreeHint')
          : translate('inspector.ratioLockedHint', { ratio: ratioText })}
      </p>
      <TextField
        name="sourceUrl"
        label={translate('inspector.sourceLink')}
        placeholder={translate('inspector.sourceLinkPlaceholder')}
        value={v.sourceUrl}
        commit={(sourceUrl) => updateVideo(id, { sourceUrl })}
      />
      <Field label={translate('inspector.volume')} hint={translate('inspector.volumeHint')}>
        <div class="slider-row">
          <input
            type="range"
            name="volume"
            min={0}
            max={100}
            step={1}
            value={v.volume}
            aria-label={translate('inspector.volume')}
            onInput={(e) => updateVideo(id, { volume: Number(e.currentTarget.value) })}
          />
          <span class="slider-value">{v.volume}</span>
        </div>
      </Field>
      <Switch
        name="previewContent"
        label={translate('inspector.previewContent')}
        checked={v.previewContent}
        commit={(previewContent) => updateVideo(id, { previewContent })}
      />
      <RemoveButton label={translate('inspector.removeVideoWidget')} onClick={removeSelected} />
    </div>
  );
}
