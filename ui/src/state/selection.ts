import { signal } from '@preact/signals';

export type Selection =
  | { kind: 'none' }
  | { kind: 'widget'; id: string }
  | { kind: 'video'; id: string }
  | { kind: 'overlay' }
  | { kind: 'background' };

export const NO_SELECTION: Selection = { kind: 'none' };

export const selection = signal<Selection>(NO_SELECTION);

export function deselect(): void {
  selection.value = NO_SELECTION;
}
