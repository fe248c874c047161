// How a video preview plays its source, decided from the address alone so
// that nothing is loaded before the choice is made.

export type VideoRoute = 'none' | 'hls' | 'direct' | 'mpegts';

/**
 * The lower-cased URL path of `source`; an address that is not a URL (a bare
 * file name, say) is lower-cased whole and cut before its query and fragment.
 */
export function decisionPath(source: string): string {
  try {
    return new URL(source).pathname.toLowerCase();
  } catch {
    return source.toLowerCase().split('?')[0].split('#')[0];
  }
}

const DIRECT_ENDINGS = ['.mp4', '.webm', '.ogg'];

export function videoRoute(source: string): VideoRoute {
  // The web view cannot play RTSP, so the preview does not try. URL schemes
  // are case-insensitive, hence the lower-casing.
  if (source === '' || source.toLowerCase().startsWith('rtsp://')) return 'none';
  const path = decisionPath(source);
  if (path.endsWith('.m3u8')) return 'hls';
  if (DIRECT_ENDINGS.some((ending) => path.endsWith(ending))) return 'direct';
  // Anything else is taken for a live MPEG-TS (or similar) HTTP stream.
  return 'mpegts';
}
