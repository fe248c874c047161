// The settings cache and its writer. The page reads the whole settings document
// once, then only ever writes the whole cache back, so keys it does not know
// survive. Writes are chained so the core receives them in the order made.
import { saveSettings } from '../commands/commands';
import type { SettingsDocument } from '../commands/types';

export const APPEARANCE_WRITE_DELAY_MS = 400;
export const PROJECT_PATH_WRITE_DELAY_MS = 400;

let cache: SettingsDocument = {};
let chain: Promise<unknown> = Promise.resolve();

/** What the appearance and project-path writers read when their timers fire. */
export interface SettingsSources {
  appearance(): { theme: string; mode: string; language: string; inspectorWidth: number };
  projectFilePath(): string | null;
}

let sources: SettingsSources | undefined;

export function connectSettingsSources(s: SettingsSources): void {
  sources = s;
}

export function settingsCache(): Readonly<SettingsDocument> {
  return cache;
}

export function replaceSettingsCache(doc: SettingsDocument): void {
  cache = { ...doc };
}

/**
 * Merges keys into the cache and sends a copy of the whole cache once every
 * earlier write has finished. A failed write is dropped: the next one carries
 * the whole cache again.
 */
export function writeSettings(keys: SettingsDocument): Promise<void> {
  cache = { ...cache, ...keys };
  const copy = JSON.parse(JSON.stringify(cache)) as SettingsDocument;
  const next = chain.then(
    () => saveSettings(copy),
    () => saveSettings(copy),
  );
  chain = next.catch(() => undefined);
  return chain.then(() => undefined);
}

function debounced(delay: number, fire: () => void): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  return () => {
    if (timer !== undefined) clearTimeout(timer);
    timer = setTimeout(() => {
      timer = undefined;
      fire();
    }, delay);
  };
}

/** Requested on every change of theme, mode, language or inspector width. */
export const requestAppearanceWrite = debounced(APPEARANCE_WRITE_DELAY_MS, () => {
  if (sources) void writeSettings(sources.appearance());
});

/** Requested by every design operation, load, Save As and New. */
export const requestProjectPathWrite = debounced(PROJECT_PATH_WRITE_DELAY_MS, () => {
  if (sources) void writeSettings({ projectFilePath: sources.projectFilePath() });
});
