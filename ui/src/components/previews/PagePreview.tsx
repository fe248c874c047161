// A live page inside a rectangle or behind the stage. The frame appears only
// after the core has said the page may be framed, so a page that forbids
// framing never flashes an error page.
import { useEffect, useState } from 'preact/hooks';
import { checkFrameEmbeddable } from '../../commands/commands';
import { translate } from '../../i18n/i18n';
import { NoPreview } from './NoPreview';

type State = { url: string; ready: boolean; blocked: boolean };

export function PagePreview({ url, title }: { url: string; title: string }) {
  const [state, setState] = useState<State>({ url, ready: url === '', blocked: false });

  useEffect(() => {
    let cancelled = false;
    if (url === '') {
      setState({ url, ready: true, blocked: false });
      return;
    }
    setState({ url, ready: false, blocked: false });
    checkFrameEmbeddable(url)
      .then((r) => !cancelled && setState({ url, ready: true, blocked: r.blocked === true }))
      // A failed check counts as embeddable: the frame may stay blank, but it is tried.
      .catch(() => !cancelled && setState({ url, ready: true, blocked: false }));
    return () => {
      cancelled = true;
    };
  }, [url]);

  if (url === '' || !state.ready || state.url !== url) return null;
  if (state.blocked) return <NoPreview lines={[translate('widget.noPreview'), translate('widget.blocksIframes')]} />;
  return <iframe class="page-preview" src={url} title={title} tabIndex={-1} />;
}
