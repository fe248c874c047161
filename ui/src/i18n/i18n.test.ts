import { afterEach, describe, expect, it } from 'vitest';
import { en } from './en';
import { fill, locale, setLocale, TABLES, translate, translateIn } from './i18n';
import { LOCALES } from './locales';

afterEach(() => setLocale('en'));

const placeholders = (text: string) => (text.match(/\{[a-zA-Z]+\}/g) ?? []).sort();

describe('translation tables', () => {
  const reference = Object.entries(en).map(([g, keys]) => [g, Object.keys(keys)] as const);

  it('English holds 206 keys', () => {
    expect(reference.reduce((n, [, keys]) => n + keys.length, 0)).toBe(206);
  });

  it.each(LOCALES.filter((l) => l !== 'en'))('%s has exactly the English keys and placeholders', (loc) => {
    const table = TABLES[loc] as unknown as Record<string, Record<string, unknown>>;
    expect(Object.keys(table)).toEqual(reference.map(([g]) => g));
    for (const [group, keys] of reference) {
      expect(Object.keys(table[group]), group).toEqual(keys);
      for (const key of keys) {
        const text = table[group][key];
        const english = (en as unknown as Record<string, Record<string, string>>)[group][key];
        expect(typeof text, `${group}.${key}`).toBe('string');
        expect(placeholders(text as string), `${loc} ${group}.${key}`).toEqual(placeholders(english));
        expect((text as string).trim(), `${loc} ${group}.${key}`).not.toBe('');
      }
    }
  });

  it('German follows Swiss orthography', () => {
    const all = JSON.stringify(TABLES.de);
    expect(all).not.toContain('ß');
  });
});

describe('translate', () => {
  it('fills placeholders and leaves unknown ones in braces', () => {
    expect(translate('toolbar.loadLast', { name: 'Shop' })).toBe('Load Shop');
    expect(translate('toolbar.loadLast')).toBe('Load {name}');
    expect(fill('{n} of {n} and {x}', { n: 2 })).toBe('2 of 2 and {x}');
  });

  it('follows the locale, falling back to English and then to the key', () => {
    setLocale('fr');
    expect(locale.value).toBe('fr');
    expect(document.documentElement.lang).toBe('fr');
    const french = translate('toolbar.loadLast', { name: 'Shop' });
    expect(french).toContain('Shop');
    expect(french).not.toBe('Load Shop');
    const broken = { ...TABLES.fr, toolbar: { ...TABLES.fr.toolbar, save: undefined } };
    const saved = TABLES.fr;
    (TABLES as Record<string, unknown>).fr = broken;
    try {
      expect(translate('toolbar.save')).toBe('Save');
    } finally {
      (TABLES as Record<string, unknown>).fr = saved;
    }
    expect(translateIn('fr', 'nope.missing' as never)).toBe('nope.missing');
  });

  it('ignores a locale that is not one of the seven', () => {
    setLocale('de');
    setLocale('xx');
    expect(locale.value).toBe('de');
    expect(localStorage.getItem('avb.locale')).toBe('de');
  });
});
