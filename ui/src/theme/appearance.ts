// Theme and mode. Each change shows at once, is remembered in localStorage for
// the next start's pre-paint, and is mirrored on the document's attributes.
import { signal } from '@preact/signals';
import { readLocal, storeLocal } from './storage';
import { DEFAULT_MODE, DEFAULT_THEME, isMode, isTheme, type Mode, type Theme } from './themes';

export const theme = signal<Theme>(DEFAULT_THEME);
export const mode = signal<Mode>(DEFAULT_MODE);

function publish(): void {
  storeLocal('avb.theme', theme.value);
  storeLocal('avb.mode', mode.value);
  const root = document.documentElement;
  root.dataset.theme = theme.value;
  root.dataset.mode = mode.value;
}

/** Ignored unless the name is one of the seventeen. */
export function setTheme(name: unknown): void {
  if (!isTheme(name)) return;
  theme.value = name;
  publish();
}

export function setMode(m: unknown): void {
  if (!isMode(m)) return;
  mode.value = m;
  publish();
}

export function toggleMode(): void {
  setMode(mode.value === 'dark' ? 'light' : 'dark');
}

/** Start-up: what localStorage holds, when valid, becomes the state and the attributes. */
export function applyStoredAppearance(): void {
  const t = readLocal('avb.theme');
  const m = readLocal('avb.mode');
  if (isTheme(t)) theme.value = t;
  if (isMode(m)) mode.value = m;
  const root = document.documentElement;
  root.dataset.theme = theme.value;
  root.dataset.mode = mode.value;
}
