// Texts by key in the current language. Components read `locale` through
// translate(), so everything on screen follows a change of language at once.
import { signal } from '@preact/signals';
import { readLocal, storeLocal } from '../theme/storage';
import { de } from './de';
import { en, type Translations } from './en';
import { es } from './es';
import { fr } from './fr';
import { it } from './it';
import { isLocale, type Locale } from './locales';
import { nl } from './nl';
import { pt } from './pt';

type En = typeof en;
/** Every key of the English table, written group.key; a misspelt key fails the build. */
export type TranslationKey = { [G in keyof En]: `${G & string}.${keyof En[G] & string}` }[keyof En];
export type Values = Readonly<Record<string, string | number>>;

export const TABLES: Record<Locale, Translations> = { en, de, es, fr, it, nl, pt };

export const locale = signal<Locale>('en');

function lookup(table: Translations | undefined, key: string): string | undefined {
  const dot = key.indexOf('.');
  const group = (table as Record<string, Record<string, string> | undefined> | undefined)?.[key.slice(0, dot)];
  const text = group?.[key.slice(dot + 1)];
  return typeof text === 'string' ? text : undefined;
}

/** Fills `{name}`-style placeholders; a placeholder without a value keeps its braces. */
export function fill(text: string, values?: Values): string {
  if (!values) return text;
  let out = text;
  for (const [name, value] of Object.entries(values)) out = out.split(`{${name}}`).join(String(value));
  return out;
}

/** The text in the given language, else in English, else the key itself. */
export function translateIn(loc: Locale, key: TranslationKey, values?: Values): string {
  return fill(lookup(TABLES[loc], key) ?? lookup(en, key) ?? key, values);
}

export function translate(key: TranslationKey, values?: Values): string {
  return translateIn(locale.value, key, values);
}

/** Ignored unless the id is one of the seven. */
export function setLocale(id: unknown): void {
  if (!isLocale(id)) return;
  locale.value = id;
  storeLocal('avb.locale', id);
  document.documentElement.lang = id;
}

/** Start-up: the locale localStorage holds, when it is one of the seven. */
export function applyStoredLocale(): void {
  const stored = readLocal('avb.locale');
  if (isLocale(stored)) locale.value = stored;
  document.documentElement.lang = locale.value;
}
