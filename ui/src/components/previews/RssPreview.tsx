// A rotating news card filled from the widget's feed, read through the core.
// The steps live in previews/rssCard; this component keeps the state, the
// fetches and the rotation timer.
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { previewRssFeed } from '../../commands/commands';
import type { RssFontSize, RssPictureLocation, RssPreviewItem } from '../../commands/types';
import { translate } from '../../i18n/i18n';
import {
  addressChanged,
  fetchFailed,
  fetchStarted,
  fetchSucceeded,
  IDLE_CARD,
  panelKeys,
  pictureShown,
  rotated,
  rotates,
  rotationDelayMs,
  sourceRowSizes,
  textPlacement,
  textSizePx,
  tickMustRefetch,
  type RssCardState,
} from '../../previews/rssCard';
import { NoPreview } from './NoPreview';
import './rssPreview.css';

export interface RssPreviewProps {
  url: string;
  pictureLocation: RssPictureLocation;
  titleFontSize: RssFontSize;
  leadFontSize: RssFontSize;
  intervalSeconds: number;
  bottomMarginPx: number;
  /** The rectangle's height in design pixels. */
  height: number;
}

export function RssPreview(p: RssPreviewProps) {
  const [card, setCard] = useState<RssCardState>(IDLE_CARD);
  // Fetch results and timer ticks arrive outside rendering and must see the latest state.
  const latest = useRef(card);
  const alive = useRef(true);

  const commit = (next: RssCardState) => {
    if (!alive.current || next === latest.current) return;
    latest.current = next;
    setCard(next);
  };

  const fetchFeed = (url: string, generation: number) => {
    const started = fetchStarted(latest.current);
    if (!started) return;
    commit(started);
    previewRssFeed(url).then(
      (result) => commit(fetchSucceeded(latest.current, generation, result)),
      () => commit(fetchFailed(latest.current, generation)),
    );
  };

  useEffect(
    () => () => {
      alive.current = false;
    },
    [],
  );

  // Before paint, so that the card of the previous address is never shown for the new one.
  useLayoutEffect(() => {
    const next = addressChanged(latest.current, p.url);
    commit(next);
    if (p.url !== '') fetchFeed(p.url, next.generation);
  }, [p.url]);

  useEffect(() => {
    if (!rotates(card)) return;
    const url = p.url;
    const generation = latest.current.generation;
    const timer = setInterval(() => {
      const next = rotated(latest.current);
      commit(next);
      if (tickMustRefetch(next)) fetchFeed(url, generation);
    }, rotationDelayMs(p.intervalSeconds));
    return () => clearInterval(timer);
  }, [card.items, p.intervalSeconds, p.url]);

  const keys = panelKeys(card.status);
  if (keys) return <NoPreview lines={keys.map((k) => translate(k))} />;
  const item = card.items[card.index];
  if (card.status !== 'ready' || !item) return null;
  return <RssCard card={card} item={item} props={p} />;
}

function RssCard({ card, item, props: p }: { card: RssCardState; item: RssPreviewItem; props: RssPreviewProps }) {
  const location = p.pictureLocation;
  const place = textPlacement(location, p.bottomMarginPx);
  const row = sourceRowSizes(p.height);
  const text = (
    <div class="rss-text" style={place.centred ? undefined : { marginBottom: `${place.spaceBelowPx}px` }}>
      <div class="rss-title" style={{ fontSize: `${textSizePx(p.titleFontSize, p.height)}px` }}>
        {item.title}
      </div>
      {item.lead !== '' && (
        <div class="rss-lead" style={{ fontSize: `${textSizePx(p.leadFontSize, p.height)}px` }}>
          {item.lead}
        </div>
      )}
      {(card.sourceName !== '' || card.sourceLogo !== '') && (
        <div class="rss-source" style={{ gap: `${row.gapPx}px` }}>
          {card.sourceLogo !== '' && (
            <img
              class="rss-logo"
              src={card.sourceLogo}
              alt=""
              draggable={false}
              style={{ width: `${row.logoPx}px`, height: `${row.logoPx}px` }}
            />
          )}
          {card.sourceName !== '' && (
            <span class="rss-source-name" style={{ fontSize: `${row.namePx}px` }}>
              {card.sourceName}
            </span>
          )}
        </div>
      )}
    </div>
  );
  return (
    <div class={`rss-card rss-at-${location}${place.centred ? ' rss-centred' : ''}`}>
      {pictureShown(item, location) && (
        // Keyed by address, so that a new picture loads on the plain #222 box, not over the previous one.
        <img key={item.image} class="rss-picture" src={item.image} alt="" draggable={false} />
      )}
      {location === 'background' ? <div class="rss-scrim">{text}</div> : text}
    </div>
  );
}
