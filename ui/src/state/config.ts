// The operator's lists, read from the core at start-up.
import { signal } from '@preact/signals';
import { loadFrequencies, loadMaxVideoPlayer, loadResolutions } from '../commands/commands';
import type { Resolution } from '../commands/types';

export const DEFAULT_RESOLUTIONS: readonly Resolution[] = [
  { width: 1920, height: 1080 },
  { width: 3840, height: 2160 },
];
export const DEFAULT_FREQUENCIES: readonly string[] = ['25p', '30p', '50p', '60p'];
export const DEFAULT_MAX_VIDEO_PLAYER = 2;

export const resolutions = signal<readonly Resolution[]>(DEFAULT_RESOLUTIONS);
export const frequencies = signal<readonly string[]>(DEFAULT_FREQUENCIES);
export const maxVideoPlayer = signal<number>(DEFAULT_MAX_VIDEO_PLAYER);

/** Reads the three lists at once; when any read fails, all three keep their defaults. */
export async function loadConfigLists(): Promise<void> {
  let r: Resolution[], f: string[], m: number;
  try {
    [r, f, m] = await Promise.all([loadResolutions(), loadFrequencies(), loadMaxVideoPlayer()]);
  } catch (e) {
    console.warn('configuration lists unavailable, using defaults:', e);
    return;
  }
  resolutions.value = Array.isArray(r) && r.length > 0 ? r : DEFAULT_RESOLUTIONS;
  frequencies.value = Array.isArray(f) && f.length > 0 ? f : DEFAULT_FREQUENCIES;
  maxVideoPlayer.value = typeof m === 'number' && Number.isFinite(m) && m >= 1 ? m : DEFAULT_MAX_VIDEO_PLAYER;
}
