// The start-up sequence, run while the splash is on screen. Each step waits for
// the one before; a step that throws ends the sequence early, but the designer
// is still shown.
import { signal } from '@preact/signals';
import { loadSettings, onUploadProgress, showMainWindow } from '../commands/commands';
import type { SettingsDocument } from '../commands/types';
import { applyStoredLocale, locale, setLocale, translate } from '../i18n/i18n';
import { applyStoredAppearance, mode, setMode, setTheme, theme } from '../theme/appearance';
import { loadConfigLists } from '../state/config';
import { design } from '../state/design';
import { lastKnownPath } from '../state/file';
import { inspectorW } from '../state/layout';
import { players, playersFromSettings } from '../state/players';
import { connectSettingsSources, replaceSettingsCache, settingsCache } from '../state/settings';
import { checkForUpdate } from '../state/update';
import { handleUploadProgress } from '../state/uploads';

export const SPLASH_HOLD_MS = 280;
export const SPLASH_FADE_MS = 350;

export const progress = signal(0);
/** The designer exists from the end of start-up on. */
export const shellReady = signal(false);
/** The splash lies above the shell while it fades out. */
export const splashShown = signal(true);

function applySettings(doc: SettingsDocument): void {
  // A document that is not an object counts as unreadable: writing it back
  // merged with the page's keys would turn it into nonsense.
  if (typeof doc !== 'object' || doc === null || Array.isArray(doc)) throw new Error('the settings document is not an object');
  replaceSettingsCache(doc);
  if (typeof doc.theme === 'string') setTheme(doc.theme);
  if (doc.mode === 'light' || doc.mode === 'dark') setMode(doc.mode);
  if (typeof doc.language === 'string') setLocale(doc.language);
  if (typeof doc.inspectorWidth === 'number') inspectorW.value = doc.inspectorWidth;
}

const sleep = (ms: number) => new Promise<void>((r) => setTimeout(r, ms));

async function steps(): Promise<void> {
  try {
    applySettings(await loadSettings());
  } catch (e) {
    // An unreadable settings document leaves the cache empty; the page goes on with its defaults.
    console.warn('settings unavailable:', e);
  }
  progress.value = 35;

  design.value = { ...design.value, name: translate('design.newProjectName') };
  const stored = settingsCache().projectFilePath;
  lastKnownPath.value = typeof stored === 'string' && stored !== '' ? stored : null;
  progress.value = 55;

  await loadConfigLists();
  progress.value = 70;

  players.value = playersFromSettings(settingsCache().players);
  onUploadProgress(handleUploadProgress);
  progress.value = 85;

  await checkForUpdate(false);
  progress.value = 100;
}

/** Step one, before the splash is drawn so that its first frame is in the user's colours and language. */
export function applyStoredChoices(): void {
  applyStoredAppearance();
  applyStoredLocale();
}

export async function startUp(): Promise<void> {
  connectSettingsSources({
    appearance: () => ({
      theme: theme.value,
      mode: mode.value,
      language: locale.value,
      inspectorWidth: inspectorW.value,
    }),
    projectFilePath: () => lastKnownPath.value,
  });
  // Must not wait for a frame: a hidden web view may never run animation-frame callbacks.
  showMainWindow().catch(() => {});

  try {
    await steps();
  } catch (e) {
    console.warn('start-up ended early:', e);
  }
  progress.value = 100;
  await sleep(SPLASH_HOLD_MS);
  shellReady.value = true;
  await sleep(SPLASH_FADE_MS);
  splashShown.value = false;
}
