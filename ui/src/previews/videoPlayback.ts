// Plays one source into a video element and reports whether the preview has
// failed. Framework-free so that its retry and clean-up can be tested with
// fake libraries and fake timers; the component only mounts it.
import { videoRoute } from './videoRoute';

/** The parts of hls.js the preview uses. */
export interface HlsPlayer {
  on(event: string, listener: (event: string, data: { fatal: boolean }) => void): void;
  loadSource(url: string): void;
  attachMedia(media: HTMLMediaElement): void;
  destroy(): void;
}
export interface HlsLike {
  new (): HlsPlayer;
  isSupported(): boolean;
  readonly Events: { readonly ERROR: string };
}

/** The parts of mpegts.js the preview uses. */
export interface MpegtsPlayer {
  on(event: string, listener: (...args: unknown[]) => void): void;
  off(event: string, listener: (...args: unknown[]) => void): void;
  attachMediaElement(media: HTMLMediaElement): void;
  detachMediaElement(): void;
  load(): void;
  play(): Promise<void> | void;
  destroy(): void;
}
export interface MpegtsLike {
  isSupported(): boolean;
  getFeatureList(): { mseLivePlayback: boolean };
  createPlayer(source: { type: 'mse'; isLive: boolean; url: string }): MpegtsPlayer;
  readonly Events: { readonly ERROR: string };
}

export interface VideoPlaybackDeps {
  loadHls(): Promise<HlsLike>;
  loadMpegts(): Promise<MpegtsLike>;
  setFailed(failed: boolean): void;
}

export const MPEGTS_RETRY_MS = 2000;
const HLS_MIME = 'application/vnd.apple.mpegurl';

// play() rejects when a source is swapped out or the engine refuses to start;
// neither is a playback failure, and real failures arrive as 'error' events.
function requestPlay(start: () => Promise<void> | void): void {
  try {
    Promise.resolve(start()).catch(() => undefined);
  } catch {
    /* as above */
  }
}

// A player that has just failed may throw again while being torn down; that
// must not stop the retry or the clean-up of everything else.
function quietly(step: () => void): void {
  try {
    step();
  } catch {
    /* the player is being discarded anyway */
  }
}

/** Starts playing `url` into `video`; the returned function stops it and releases everything it holds. */
export function startVideoPlayback(video: HTMLVideoElement, url: string, deps: VideoPlaybackDeps): () => void {
  let stopped = false;
  const releases: Array<() => void> = [];
  const setFailed = (failed: boolean) => {
    if (!stopped) deps.setFailed(failed);
  };
  const fail = () => setFailed(true);

  const listen = (type: string, listener: () => void) => {
    video.addEventListener(type, listener);
    releases.push(() => video.removeEventListener(type, listener));
  };
  const setSource = () => {
    video.src = url;
    releases.push(() => {
      // load() with no source makes the element drop what it was fetching.
      video.removeAttribute('src');
      video.load();
    });
  };

  const playHls = (Hls: HlsLike) => {
    if (Hls.isSupported()) {
      const hls = new Hls();
      hls.on(Hls.Events.ERROR, (_event, data) => {
        if (data.fatal) fail();
      });
      hls.loadSource(url);
      hls.attachMedia(video);
      releases.push(() => quietly(() => hls.destroy()));
    } else if (video.canPlayType(HLS_MIME) !== '') {
      setSource();
    } else {
      fail();
    }
  };

  const playMpegts = (mpegts: MpegtsLike) => {
    if (!mpegts.isSupported() || !mpegts.getFeatureList().mseLivePlayback) {
      fail();
      return;
    }
    let current: { player: MpegtsPlayer; onError: () => void } | null = null;
    let retry: ReturnType<typeof setTimeout> | undefined;

    const discardCurrent = () => {
      if (!current) return;
      const { player, onError } = current;
      current = null;
      quietly(() => player.off(mpegts.Events.ERROR, onError));
      quietly(() => player.detachMediaElement());
      quietly(() => player.destroy());
    };
    const create = () => {
      retry = undefined;
      const player = mpegts.createPlayer({ type: 'mse', isLive: true, url });
      const onError = () => {
        if (current?.player !== player) return;
        discardCurrent();
        fail();
        retry = setTimeout(create, MPEGTS_RETRY_MS);
      };
      current = { player, onError };
      player.on(mpegts.Events.ERROR, onError);
      player.attachMediaElement(video);
      player.load();
      requestPlay(() => player.play());
    };

    // A live stream stalls whenever data runs short; the element does not
    // resume on its own in every engine.
    listen('waiting', () => requestPlay(() => video.play()));
    releases.push(() => {
      clearTimeout(retry);
      discardCurrent();
    });
    create();
  };

  listen('playing', () => setFailed(false));
  listen('error', fail);

  switch (videoRoute(url)) {
    case 'none':
      fail();
      break;
    case 'direct':
      setSource();
      break;
    case 'hls':
      deps
        .loadHls()
        .then((Hls) => !stopped && playHls(Hls))
        .catch(fail);
      break;
    case 'mpegts':
      deps
        .loadMpegts()
        .then((mpegts) => !stopped && playMpegts(mpegts))
        .catch(fail);
      break;
  }

  return () => {
    stopped = true;
    for (const release of releases.splice(0)) release();
  };
}
