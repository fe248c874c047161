// A video window's live stream inside its rectangle. Always muted: the
// window's volume acts on the player only.
import { useEffect, useRef, useState } from 'preact/hooks';
import { translate } from '../../i18n/i18n';
import { loadHls, loadMpegts } from '../../previews/streamLibraries';
import { startVideoPlayback } from '../../previews/videoPlayback';
import { videoRoute } from '../../previews/videoRoute';
import { NoPreview } from './NoPreview';
import './videoPreview.css';

type State = { url: string; failed: boolean };

const failsAtOnce = (url: string) => videoRoute(url) === 'none';

export function VideoPreview({ url }: { url: string }) {
  const video = useRef<HTMLVideoElement>(null);
  const [state, setState] = useState<State>({ url, failed: failsAtOnce(url) });

  useEffect(() => {
    const element = video.current;
    if (!element) return;
    setState({ url, failed: failsAtOnce(url) });
    return startVideoPlayback(element, url, {
      loadHls,
      loadMpegts,
      setFailed: (failed) => setState({ url, failed }),
    });
  }, [url]);

  // Until the effect for a new address has run, the flag still belongs to the old one.
  const failed = state.url === url ? state.failed : failsAtOnce(url);
  return (
    <div class="video-preview">
      <video ref={video} class="video-preview-media" autoplay loop playsInline muted tabIndex={-1} />
      {failed && <NoPreview lines={[translate('video.noPreview')]} />}
    </div>
  );
}
