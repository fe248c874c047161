// The two stream player libraries are large, so they are reached only through
// dynamic import(): each becomes a chunk of its own, fetched the first time a
// video preview needs it and never part of the initial bundle.
import type Hls from 'hls.js';
import type Mpegts from 'mpegts.js';

export type HlsLibrary = typeof Hls;
export type MpegtsLibrary = typeof Mpegts;

/** One promise per library, shared by every preview; a failed load is forgotten so a later preview tries again. */
function cached<T>(load: () => Promise<T>): () => Promise<T> {
  let pending: Promise<T> | undefined;
  return () =>
    (pending ??= load().catch((e: unknown) => {
      pending = undefined;
      throw e;
    }));
}

export const loadHls = cached(() => import('hls.js').then((m) => m.default));

// mpegts.js ships as a UMD bundle; depending on the interop its namespace is
// either under `default` or the module object itself.
export const loadMpegts = cached(() =>
  import('mpegts.js').then((m) => ((m as { default?: MpegtsLibrary }).default ?? (m as unknown as MpegtsLibrary))),
);
