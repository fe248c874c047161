// Theme names in picker order; their colours live in themes.css.
export const THEMES = [
  'alaro',
  'alcudia',
  'andratx',
  'banyalbufar',
  'bedinat',
  'cabrera',
  'capdepera',
  'deia',
  'dragonera',
  'formentor',
  'fornalutx',
  'illetes',
  'manacor',
  'palmanova',
  'sineu',
  'soller',
  'valdemossa',
] as const;
export type Theme = (typeof THEMES)[number];
export type Mode = 'light' | 'dark';

export const DEFAULT_THEME: Theme = 'illetes';
export const DEFAULT_MODE: Mode = 'dark';

export const isTheme = (v: unknown): v is Theme => THEMES.includes(v as Theme);
export const isMode = (v: unknown): v is Mode => v === 'light' || v === 'dark';

/** As the picker shows it: first letter capitalised. */
export const themeLabel = (t: Theme): string => t.charAt(0).toUpperCase() + t.slice(1);
