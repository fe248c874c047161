// Probes the maker's news page each time it opens; shows it only when it answers.
import { useEffect, useState } from 'preact/hooks';
import { probeUrl } from '../../commands/commands';
import { translate } from '../../i18n/i18n';
import { newsPage } from '../../state/about';
import { newsOpen } from '../../state/dialogs';
import { Viewer } from './Viewer';

const close = () => (newsOpen.value = false);

export function NewsViewer() {
  const [reachable, setReachable] = useState<boolean | null>(null);
  useEffect(() => {
    let cancelled = false;
    const url = newsPage.value;
    (url === '' ? Promise.resolve(false) : probeUrl(url))
      .then((ok) => !cancelled && setReachable(ok === true))
      .catch(() => !cancelled && setReachable(false));
    return () => {
      cancelled = true;
    };
  }, []);
  return (
    <Viewer title={translate('news.title')} onClose={close}>
      {reachable === true && (
        <iframe class="viewer-frame" src={newsPage.value} title={translate('news.title')} sandbox="allow-scripts allow-same-origin" />
      )}
      {reachable === false && <p class="viewer-message">{translate('news.noInternet')}</p>}
    </Viewer>
  );
}
