import { signal } from '@preact/signals';

export const playersOpen = signal(false);
export const aboutOpen = signal(false);
export const newsOpen = signal(false);
export const manualOpen = signal(false);
export const feedbackOpen = signal(false);
export const creditsOpen = signal(false);
export const eulaOpen = signal(false);
