// The seven user manuals are plain, self-contained documents with one structure.
import { describe, expect, it } from 'vitest';
import { LOCALES } from './i18n/locales';

const files = import.meta.glob<string>('../public/manual/*.html', { query: '?raw', import: 'default', eager: true });
const name = (locale: string) => `../public/manual/user_manual_${locale}.html`;
const parse = (locale: string) => new DOMParser().parseFromString(files[name(locale)], 'text/html');
const sectionIds = (doc: Document) => [...doc.querySelectorAll('section[id]')].map((s) => s.id);
const navTargets = (doc: Document) => [...doc.querySelectorAll('nav a')].map((a) => a.getAttribute('href'));

describe('user manuals', () => {
  it('exist for exactly the seven languages', () => {
    expect(Object.keys(files).sort()).toEqual(LOCALES.map(name).sort());
  });

  const english = parse('en');

  it.each(LOCALES)('%s is self-contained and shaped like the English one', (locale) => {
    const doc = parse(locale);
    expect(doc.documentElement.lang).toBe(locale);
    expect(doc.querySelectorAll('script, img, iframe, object, embed, link[rel=stylesheet]')).toHaveLength(0);
    const outside = [...doc.querySelectorAll('[href], [src]')]
      .map((e) => e.getAttribute('href') ?? e.getAttribute('src') ?? '')
      .filter((u) => !u.startsWith('#'));
    expect(outside).toEqual([]);
    expect(sectionIds(doc)).toEqual(sectionIds(english));
    expect(navTargets(doc)).toEqual(sectionIds(english).map((id) => `#${id}`));
    const css = doc.querySelector('style')?.textContent ?? '';
    for (const v of ['--accent', '--accent2', '--bg', '--bg-card', '--fg', '--fg-muted', '--border'])
      expect(css, v).toMatch(new RegExp(`var\\(${v},\\s*#`));
  });
});
