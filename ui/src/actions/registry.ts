// Actions shared by menus, the toolbar and keyboard shortcuts. Labels, titles
// and disabled states are computed when read, so they follow state and language.
import type { JSX } from 'preact';

export interface Action {
  id: string;
  label(): string;
  /** Tooltip, when there is one to give (usually why the action is disabled). */
  title?(): string | undefined;
  disabled?(): boolean;
  /** False for entries that are absent in the current state. */
  available?(): boolean;
  icon?: () => JSX.Element;
  /** A key as KeyboardEvent.key with "Mod+" for Ctrl, e.g. "Mod+Shift+S". */
  shortcut?: string;
  perform(): void | Promise<void>;
}

const actions = new Map<string, Action>();

export function register(a: Action): Action {
  actions.set(a.id, a);
  return a;
}

export function action(id: string): Action {
  const a = actions.get(id);
  if (!a) throw new Error(`unknown action ${id}`);
  return a;
}

function shortcutOf(e: KeyboardEvent): string {
  const parts: string[] = [];
  if (e.ctrlKey || e.metaKey) parts.push('Mod');
  if (e.shiftKey) parts.push('Shift');
  if (e.altKey) parts.push('Alt');
  parts.push(e.key.length === 1 ? e.key.toUpperCase() : e.key);
  return parts.join('+');
}

/** Runs the action bound to a key press, if any is bound and enabled. */
export function runShortcut(e: KeyboardEvent): boolean {
  const key = shortcutOf(e);
  for (const a of actions.values()) {
    if (a.shortcut !== key) continue;
    if ((a.available && !a.available()) || a.disabled?.()) return false;
    e.preventDefault();
    void a.perform();
    return true;
  }
  return false;
}
