import { signal } from '@preact/signals';

/** The project file that Save writes to. */
export const projectPath = signal<string | null>(null);
/** The project file most recently loaded or saved; survives New and restarts. */
export const lastKnownPath = signal<string | null>(null);
