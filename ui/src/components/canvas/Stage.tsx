// The stage: the target screen in design pixels, scaled as a whole.
import { useState } from 'preact/hooks';
import { assetUrl } from '../../commands/assets';
import type { Design, Widget } from '../../commands/types';
import { translate } from '../../i18n/i18n';
import { design } from '../../state/design';
import { selection } from '../../state/selection';
import { deselect } from '../../state/selection';
import { labels, objectFitOf, RECT_COLOURS, stageFill, zIndexOf } from '../../state/stage';
import { PagePreview } from '../previews/PagePreview';
import { RssPreview } from '../previews/RssPreview';
import { VideoPreview } from '../previews/VideoPreview';
import { RectView } from './RectView';

function StageImage({ path, fit, className }: { path: string; fit: string; className: string }) {
  const [failed, setFailed] = useState<string | null>(null);
  if (failed === path) return null;
  return (
    <img
      class={className}
      src={assetUrl(path)}
      style={{ objectFit: fit }}
      alt=""
      draggable={false}
      onError={() => setFailed(path)}
    />
  );
}

function BackgroundLayer({ d }: { d: Design }) {
  if (d.layoutMode !== 'background') return null;
  const b = d.background;
  if (b.kind === 'image' && b.imagePath !== '')
    return <StageImage className="stage-background" path={b.imagePath} fit={objectFitOf(b.mode)} />;
  if (b.kind === 'html' && b.htmlUrl !== '')
    return (
      <div class="stage-background">
        <PagePreview url={b.htmlUrl} title={translate('canvas.backgroundLabel')} />
      </div>
    );
  return null;
}

/** What a widget shows inside its rectangle while its Preview Content is on. */
function WidgetContent({ w }: { w: Widget }) {
  if (!w.previewContent || w.url === '') return null;
  if (w.kind === 'html') return <PagePreview url={w.url} title={w.url} />;
  return (
    <RssPreview
      url={w.url}
      pictureLocation={w.pictureLocation}
      titleFontSize={w.titleFontSize}
      leadFontSize={w.leadFontSize}
      intervalSeconds={w.intervalSeconds}
      bottomMarginPx={w.bottomMarginPx}
      height={w.height}
    />
  );
}

function OverlayContent({ d }: { d: Design }) {
  const o = d.overlay;
  if (o.kind === 'image' && o.imagePath !== '')
    return <StageImage className="overlay-image" path={o.imagePath} fit="fill" />;
  if (o.kind === 'html' && o.htmlUrl !== '') return <PagePreview url={o.htmlUrl} title={translate('canvas.overlayLabel')} />;
  return null;
}

export function Stage({ scale }: { scale: number }) {
  const d = design.value;
  const sel = selection.value;
  const noUrl = translate('canvas.noUrlSet');
  const mode = d.layoutMode;
  const o = d.overlay;
  const overlayHasContent = (o.kind === 'image' && o.imagePath !== '') || (o.kind === 'html' && o.htmlUrl !== '');

  return (
    <div
      class="stage"
      style={{
        width: `${d.targetWidth}px`,
        height: `${d.targetHeight}px`,
        transform: `scale(${scale})`,
        background: stageFill(d),
        '--inv-scale': String(1 / scale),
      }}
      onPointerDown={(e) => {
        if (e.target === e.currentTarget) deselect();
      }}
    >
      <BackgroundLayer d={d} />
      {d.widgets.map((w) => {
        const selected = sel.kind === 'widget' && sel.id === w.id;
        return (
          <RectView
            key={w.id}
            target={{ group: 'widget', id: w.id }}
            x={w.x}
            y={w.y}
            width={w.width}
            height={w.height}
            label={labels.value.get(w.id) ?? ''}
            link={w.url}
            noUrlText={noUrl}
            colour={RECT_COLOURS[w.kind]}
            z={zIndexOf(mode, 'widget', selected)}
            selected={selected}
            filled
            kind={w.kind}
          >
            {w.previewContent && w.url !== '' ? <WidgetContent w={w} /> : undefined}
          </RectView>
        );
      })}
      {d.videos.map((v) => {
        const selected = sel.kind === 'video' && sel.id === v.id;
        return (
          <RectView
            key={v.id}
            target={{ group: 'video', id: v.id }}
            x={v.x}
            y={v.y}
            width={v.width}
            height={v.height}
            label={labels.value.get(v.id) ?? ''}
            link={v.sourceUrl}
            noUrlText={noUrl}
            colour={RECT_COLOURS.video}
            z={zIndexOf(mode, 'video', selected)}
            selected={selected}
            filled
            kind="video"
          >
            {v.previewContent ? <VideoPreview url={v.sourceUrl} /> : undefined}
          </RectView>
        );
      })}
      {mode === 'overlay' && (
        <RectView
          key="overlay"
          target={{ group: 'overlay' }}
          x={o.x}
          y={o.y}
          width={o.width}
          height={o.height}
          label={translate('canvas.overlayLabel')}
          link={o.kind === 'html' ? o.htmlUrl : o.imagePath}
          noUrlText={noUrl}
          colour={RECT_COLOURS.overlay}
          z={zIndexOf(mode, 'overlay', sel.kind === 'overlay')}
          selected={sel.kind === 'overlay'}
          filled={!overlayHasContent}
          kind="overlay"
        >
          <OverlayContent d={d} />
        </RectView>
      )}
    </div>
  );
}
