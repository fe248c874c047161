// The HTML widget and RSS widget panels.
import type { RssFontSize, RssPictureLocation, Widget } from '../../commands/types';
import { translate, type TranslationKey } from '../../i18n/i18n';
import { design } from '../../state/design';
import { removeSelected, updateWidget } from '../../state/operations';
import { NumberField, RemoveButton, Row, Segmented, Switch, TextField } from './fields';
import { RectFields } from './RectFields';

/** The margin each picture location brings with it. */
const MARGIN_FOR: Record<RssPictureLocation, number> = { none: -1, background: 0, left: -1, top: 0, right: -1 };

function SizeChoice({ label, name, value, commit }: { label: string; name: string; value: RssFontSize; commit: (v: RssFontSize) => void }) {
  return (
    <Segmented<RssFontSize>
      label={label}
      name={name}
      value={value}
      commit={commit}
      choices={[
        { value: 'extraSmall', label: translate('inspector.sizeXS'), title: translate('inspector.sizeXSHint') },
        { value: 'small', label: translate('inspector.sizeS'), title: translate('inspector.sizeSHint') },
        { value: 'medium', label: translate('inspector.sizeM'), title: translate('inspector.sizeMHint') },
        { value: 'large', label: translate('inspector.sizeL'), title: translate('inspector.sizeLHint') },
        { value: 'extraLarge', label: translate('inspector.sizeXL'), title: translate('inspector.sizeXLHint') },
      ]}
    />
  );
}

export function WidgetPanel({ widget: w }: { widget: Widget }) {
  const id = w.id;
  const read = () => design.value.widgets.find((x) => x.id === id);
  const update = (changes: Partial<Widget>) => updateWidget(id, changes);
  const picture = (value: RssPictureLocation, label: TranslationKey, title: TranslationKey) => ({
    value,
    label: translate(label),
    title: translate(title),
  });

  return (
    <div class="panel">
      <RectFields
        stageKey={`widget:${id}`}
        rect={w}
        read={read}
        setX={(x) => update({ x })}
        setY={(y) => update({ y })}
        setWidth={(width) => update({ width })}
        setHeight={(height) => update({ height })}
      />
      {w.kind === 'html' ? (
        <>
          <TextField
            name="url"
            label={translate('inspector.url')}
            placeholder={translate('inspector.urlPlaceholder')}
            value={w.url}
            commit={(url) => update({ url })}
          />
          <Switch
            name="previewContent"
            label={translate('inspector.previewContent')}
            checked={w.previewContent}
            commit={(previewContent) => update({ previewContent })}
          />
          <Switch
            name="suppressPopups"
            label={translate('inspector.suppressPopups')}
            title={translate('inspector.suppressPopupsHint')}
            checked={w.suppressPopups}
            commit={(suppressPopups) => update({ suppressPopups })}
          />
          <Switch
            name="autoReload"
            label={translate('inspector.autoReload')}
            title={translate('inspector.autoReloadHint')}
            checked={w.autoReload}
            commit={(autoReload) => update({ autoReload })}
          />
          <RemoveButton label={translate('inspector.removeHtmlWidget')} onClick={removeSelected} />
        </>
      ) : (
        <>
          <TextField
            name="feedUrl"
            label={translate('inspector.feedUrl')}
            placeholder={translate('inspector.feedUrlPlaceholder')}
            value={w.url}
            commit={(url) => update({ url })}
          />
          <Row>
            <NumberField
              name="interval"
              label={translate('inspector.interval')}
              min={1}
              value={w.intervalSeconds}
              commit={(v) => update({ intervalSeconds: Math.max(1, v) })}
              read={() => read()?.intervalSeconds}
            />
            <NumberField
              name="margin"
              label={translate('inspector.margin')}
              min={-1}
              title={translate('inspector.marginHint')}
              value={w.bottomMarginPx}
              commit={(v) => update({ bottomMarginPx: Math.max(-1, v) })}
              read={() => read()?.bottomMarginPx}
            />
          </Row>
          <div class="field">
            <div class="field-label">{translate('inspector.picture')}</div>
            <Segmented<RssPictureLocation>
              name="picture-1"
              value={w.pictureLocation}
              columns={2}
              commit={(p) => update({ pictureLocation: p, bottomMarginPx: MARGIN_FOR[p] })}
              choices={[
                picture('none', 'inspector.pictureNone', 'inspector.pictureNoneHint'),
                picture('background', 'inspector.pictureBackground', 'inspector.pictureBackgroundHint'),
              ]}
            />
            <Segmented<RssPictureLocation>
              name="picture-2"
              value={w.pictureLocation}
              columns={3}
              commit={(p) => update({ pictureLocation: p, bottomMarginPx: MARGIN_FOR[p] })}
              choices={[
                picture('left', 'inspector.pictureLeft', 'inspector.pictureLeftHint'),
                picture('top', 'inspector.pictureTop', 'inspector.pictureTopHint'),
                picture('right', 'inspector.pictureRight', 'inspector.pictureRightHint'),
              ]}
            />
          </div>
          <SizeChoice
            name="titleSize"
            label={translate('inspector.titleSize')}
            value={w.titleFontSize}
            commit={(titleFontSize) => update({ titleFontSize })}
          />
          <SizeChoice
            name="leadSize"
            label={translate('inspector.leadSize')}
            value={w.leadFontSize}
            commit={(leadFontSize) => update({ leadFontSize })}
          />
          <Switch
            name="previewContent"
            label={translate('inspector.previewContent')}
            checked={w.previewContent}
            commit={(previewContent) => update({ previewContent })}
          />
          <RemoveButton label={translate('inspector.removeRssWidget')} onClick={removeSelected} />
        </>
      )}
    </div>
  );
}
