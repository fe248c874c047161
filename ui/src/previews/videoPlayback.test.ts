import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MPEGTS_RETRY_MS, startVideoPlayback, type HlsLike, type MpegtsLike, type VideoPlaybackDeps } from './videoPlayback';

const HLS_URL = 'https://cdn.example.com/live/index.m3u8';
const MP4_URL = 'https://cdn.example.com/clip.mp4';
const TS_URL = 'http://10.0.0.5:8080/live';

function fakeHls(supported = true) {
  const players: FakeHls[] = [];
  class FakeHls {
    static Events = { ERROR: 'hlsError' };
    static isSupported = () => supported;
    listeners = new Map<string, (event: string, data: { fatal: boolean }) => void>();
    loadSource = vi.fn();
    attachMedia = vi.fn();
    destroy = vi.fn();
    constructor() {
      players.push(this);
    }
    on(event: string, listener: (event: string, data: { fatal: boolean }) => void) {
      this.listeners.set(event, listener);
    }
    error(fatal: boolean) {
      this.listeners.get('hlsError')?.('hlsError', { fatal });
    }
  }
  return { lib: FakeHls satisfies HlsLike, players };
}

function fakeMpegts(supported = true, live = true) {
  const players: ReturnType<typeof makePlayer>[] = [];
  function makePlayer(source: unknown) {
    const listeners = new Set<(...args: unknown[]) => void>();
    return {
      source,
      attachMediaElement: vi.fn(),
      detachMediaElement: vi.fn(),
      load: vi.fn(),
      play: vi.fn(() => Promise.resolve()),
      destroy: vi.fn(),
      on: vi.fn((_e: string, l: (...args: unknown[]) => void) => void listeners.add(l)),
      off: vi.fn((_e: string, l: (...args: unknown[]) => void) => void listeners.delete(l)),
      error: () => [...listeners].forEach((l) => l('NetworkError')),
    };
  }
  const lib: MpegtsLike = {
    Events: { ERROR: 'error' },
    isSupported: () => supported,
    getFeatureList: () => ({ mseLivePlayback: live }),
    createPlayer: (source) => {
      const p = makePlayer(source);
      players.push(p);
      return p;
    },
  };
  return { lib, players };
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => ((resolve = res), (reject = rej)));
  return { promise, resolve, reject };
}

/** Lets the loaders' promise chains run; microtasks only, so no real time passes. */
async function settle() {
  for (let i = 0; i < 5; i++) await Promise.resolve();
}

let video: HTMLVideoElement;
let deps: VideoPlaybackDeps & { flags: boolean[] };

function setup(libs: { hls?: HlsLike; mpegts?: MpegtsLike } = {}) {
  const flags: boolean[] = [];
  deps = {
    flags,
    loadHls: vi.fn(() => (libs.hls ? Promise.resolve(libs.hls) : Promise.reject(new Error('chunk missing')))),
    loadMpegts: vi.fn(() => (libs.mpegts ? Promise.resolve(libs.mpegts) : Promise.reject(new Error('chunk missing')))),
    setFailed: (failed) => flags.push(failed),
  };
}

beforeEach(() => {
  vi.useFakeTimers();
  video = document.createElement('video');
  // jsdom implements neither; the preview only needs them to be callable.
  video.play = vi.fn(() => Promise.resolve());
  video.load = vi.fn();
  video.canPlayType = vi.fn(() => '' as const);
});

afterEach(() => {
  vi.useRealTimers();
});

describe('sources that need no library', () => {
  it.each(['', 'rtsp://camera.local/stream1'])('%j is flagged failed at once and loads nothing', (url) => {
    setup();
    startVideoPlayback(video, url, deps);
    expect(deps.flags).toEqual([true]);
    expect(video.hasAttribute('src')).toBe(false);
    expect(deps.loadHls).not.toHaveBeenCalled();
    expect(deps.loadMpegts).not.toHaveBeenCalled();
  });

  it('plays a file address directly and removes it again on stop', async () => {
    setup();
    const stop = startVideoPlayback(video, MP4_URL, deps);
    await settle();
    expect(video.getAttribute('src')).toBe(MP4_URL);
    expect(deps.loadHls).not.toHaveBeenCalled();
    expect(deps.loadMpegts).not.toHaveBeenCalled();
    expect(deps.flags).toEqual([]);

    stop();
    expect(video.hasAttribute('src')).toBe(false);
    expect(video.load).toHaveBeenCalled();
  });

  it('follows the element: error sets the flag, playing clears it, and nothing after stop', () => {
    setup();
    const stop = startVideoPlayback(video, MP4_URL, deps);
    video.dispatchEvent(new Event('error'));
    video.dispatchEvent(new Event('playing'));
    expect(deps.flags).toEqual([true, false]);

    stop();
    video.dispatchEvent(new Event('error'));
    expect(deps.flags).toEqual([true, false]);
  });
});

describe('HLS', () => {
  it('loads the address into a new player and flags only fatal errors', async () => {
    const { lib, players } = fakeHls();
    setup({ hls: lib });
    const stop = startVideoPlayback(video, HLS_URL, deps);
    await settle();
    expect(players).toHaveLength(1);
    expect(players[0].loadSource).toHaveBeenCalledWith(HLS_URL);
    expect(players[0].attachMedia).toHaveBeenCalledWith(video);
    expect(deps.loadMpegts).not.toHaveBeenCalled();

    players[0].error(false);
    expect(deps.flags).toEqual([]);
    players[0].error(true);
    expect(deps.flags).toEqual([true]);

    stop();
    expect(players[0].destroy).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['maybe', true, []],
    ['', false, [true]],
  ] as const)('without MSE, canPlayType answering %j: played natively %s', async (answer, native, flags) => {
    const { lib, players } = fakeHls(false);
    setup({ hls: lib });
    video.canPlayType = vi.fn((type: string) => (type === 'application/vnd.apple.mpegurl' ? answer : ''));
    startVideoPlayback(video, HLS_URL, deps);
    await settle();
    expect(players).toHaveLength(0);
    expect(video.getAttribute('src')).toBe(native ? HLS_URL : null);
    expect(deps.flags).toEqual(flags);
  });
});

describe('library loading', () => {
  it.each([HLS_URL, TS_URL])('a failed load of the library for %s flags the preview failed', async (url) => {
    setup();
    startVideoPlayback(video, url, deps);
    await settle();
    expect(deps.flags).toEqual([true]);
  });

  it.each([
    ['hls', HLS_URL],
    ['mpegts', TS_URL],
  ] as const)('a %s library arriving after stop is ignored', async (which, url) => {
    const hls = fakeHls();
    const ts = fakeMpegts();
    const load = deferred<never>();
    setup();
    deps.loadHls = () => load.promise;
    deps.loadMpegts = () => load.promise;
    const stop = startVideoPlayback(video, url, deps);
    stop();
    load.resolve((which === 'hls' ? hls.lib : ts.lib) as never);
    await settle();
    expect(hls.players).toHaveLength(0);
    expect(ts.players).toHaveLength(0);
    expect(deps.flags).toEqual([]);
  });

  it('a library failing after stop is ignored', async () => {
    const load = deferred<never>();
    setup();
    deps.loadMpegts = () => load.promise;
    startVideoPlayback(video, TS_URL, deps)();
    load.reject(new Error('chunk missing'));
    await settle();
    expect(deps.flags).toEqual([]);
  });
});

describe('MPEG-TS', () => {
  it.each([
    [false, true],
    [true, false],
  ])('isSupported %s with live playback %s flags the preview failed', async (supported, live) => {
    const { lib, players } = fakeMpegts(supported, live);
    setup({ mpegts: lib });
    startVideoPlayback(video, TS_URL, deps);
    await settle();
    expect(players).toHaveLength(0);
    expect(deps.flags).toEqual([true]);
  });

  it('creates a live MSE player, attaches, loads and starts it', async () => {
    const { lib, players } = fakeMpegts();
    setup({ mpegts: lib });
    startVideoPlayback(video, TS_URL, deps);
    await settle();
    expect(players).toHaveLength(1);
    const [p] = players;
    expect(p.source).toEqual({ type: 'mse', isLive: true, url: TS_URL });
    expect(p.attachMediaElement).toHaveBeenCalledWith(video);
    expect(p.load).toHaveBeenCalled();
    expect(p.play).toHaveBeenCalled();
  });

  it('replaces a failed player 2000 ms later, again and again', async () => {
    const { lib, players } = fakeMpegts();
    setup({ mpegts: lib });
    startVideoPlayback(video, TS_URL, deps);
    await settle();

    for (let round = 1; round <= 3; round++) {
      const failed = players[round - 1];
      failed.error();
      expect(deps.flags[deps.flags.length - 1]).toBe(true);
      // A second report from the player being discarded must not add a retry.
      failed.error();
      expect(failed.detachMediaElement).toHaveBeenCalledTimes(1);
      expect(failed.destroy).toHaveBeenCalledTimes(1);
      vi.advanceTimersByTime(MPEGTS_RETRY_MS - 1);
      expect(players).toHaveLength(round);
      vi.advanceTimersByTime(1);
      expect(players).toHaveLength(round + 1);
    }
    video.dispatchEvent(new Event('playing'));
    expect(deps.flags[deps.flags.length - 1]).toBe(false);
    vi.advanceTimersByTime(MPEGTS_RETRY_MS * 10);
    expect(players).toHaveLength(4);
    expect(players[3].destroy).not.toHaveBeenCalled();
  });

  it('stopping while a retry is pending cancels it', async () => {
    const { lib, players } = fakeMpegts();
    setup({ mpegts: lib });
    const stop = startVideoPlayback(video, TS_URL, deps);
    await settle();
    players[0].error();
    stop();
    vi.advanceTimersByTime(MPEGTS_RETRY_MS * 10);
    expect(players).toHaveLength(1);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('stopping destroys the live player and stops listening to the element', async () => {
    const { lib, players } = fakeMpegts();
    setup({ mpegts: lib });
    const stop = startVideoPlayback(video, TS_URL, deps);
    await settle();
    video.dispatchEvent(new Event('waiting'));
    expect(video.play).toHaveBeenCalledTimes(1);

    stop();
    expect(players[0].detachMediaElement).toHaveBeenCalledTimes(1);
    expect(players[0].destroy).toHaveBeenCalledTimes(1);
    video.dispatchEvent(new Event('waiting'));
    expect(video.play).toHaveBeenCalledTimes(1);
  });

  it('a player that throws while being torn down still gets replaced', async () => {
    const { lib, players } = fakeMpegts();
    setup({ mpegts: lib });
    startVideoPlayback(video, TS_URL, deps);
    await settle();
    players[0].destroy.mockImplementation(() => {
      throw new Error('already gone');
    });
    players[0].error();
    vi.advanceTimersByTime(MPEGTS_RETRY_MS);
    expect(players).toHaveLength(2);
  });
});
