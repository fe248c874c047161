// The panel right of the canvas: the target picker names what the panel below edits.
import { translate } from '../../i18n/i18n';
import { design } from '../../state/design';
import { inspectorW } from '../../state/layout';
import { selection, type Selection } from '../../state/selection';
import { labels } from '../../state/stage';
import { BackgroundPanel } from './BackgroundPanel';
import { OverlayPanel } from './OverlayPanel';
import { ProjectSettingsPanel } from './ProjectSettingsPanel';
import { VideoPanel } from './VideoPanel';
import { WidgetPanel } from './WidgetPanel';

function valueOf(sel: Selection): string {
  switch (sel.kind) {
    case 'none':
      return '';
    case 'background':
    case 'overlay':
      return sel.kind;
    default:
      return `${sel.kind === 'widget' ? 'widget' : 'video'}:${sel.id}`;
  }
}

function choose(value: string): void {
  if (value === '') selection.value = { kind: 'none' };
  else if (value === 'background' || value === 'overlay') selection.value = { kind: value };
  else {
    const colon = value.indexOf(':');
    const kind = value.slice(0, colon);
    const id = value.slice(colon + 1);
    if (kind === 'widget' || kind === 'video') selection.value = { kind, id };
  }
}

function TargetPicker() {
  const d = design.value;
  return (
    <select
      class="target-picker"
      aria-label={translate('inspector.projectSettings')}
      value={valueOf(selection.value)}
      onChange={(e) => choose(e.currentTarget.value)}
    >
      <option value="">{translate('inspector.projectSettings')}</option>
      {d.layoutMode === 'background' && <option value="background">{translate('inspector.backgroundWidgetTitle')}</option>}
      {d.widgets.map((w) => (
        <option key={w.id} value={`widget:${w.id}`}>
          {translate(w.kind === 'rss' ? 'inspector.rssWidgetTitle' : 'inspector.htmlWidgetTitle')} — {labels.value.get(w.id)}
        </option>
      ))}
      {d.videos.map((v) => (
        <option key={v.id} value={`video:${v.id}`}>
          {translate('inspector.videoWidgetTitle')} — {labels.value.get(v.id)}
        </option>
      ))}
      {d.layoutMode === 'overlay' && <option value="overlay">{translate('inspector.overlayWidgetTitle')}</option>}
    </select>
  );
}

function Panel() {
  const sel = selection.value;
  const d = design.value;
  switch (sel.kind) {
    case 'none':
      return <ProjectSettingsPanel />;
    case 'background':
      return <BackgroundPanel />;
    case 'overlay':
      return <OverlayPanel />;
    case 'widget': {
      const w = d.widgets.find((x) => x.id === sel.id);
      return w ? <WidgetPanel key={w.id} widget={w} /> : null;
    }
    case 'video': {
      const v = d.videos.find((x) => x.id === sel.id);
      return v ? <VideoPanel key={v.id} video={v} /> : null;
    }
  }
}

/** Exactly `inspectorW` screen pixels wide. */
export function Inspector() {
  return (
    <aside class="inspector" style={{ width: `${inspectorW.value}px` }}>
      <div class="inspector-head">
        <TargetPicker />
      </div>
      <div class="inspector-body">
        <Panel />
      </div>
    </aside>
  );
}
