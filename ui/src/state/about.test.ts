import { describe, expect, it } from 'vitest';
import { copyrightYears, groupSerial, twoPartVersion } from './about';

describe('serial', () => {
  it.each([
    ['ABCDEFGHIJKLMNOP', 'ABCD-EFGH-IJKL-MNOP'],
    ['ABCDEFGHIJ', 'ABCD-EFGH-IJ'],
    ['ABCDE', 'ABCD-E'],
    ['ABCD', 'ABCD'],
    ['—', '—'],
    ['', ''],
  ])('%s shows as %s', (s, shown) => expect(groupSerial(s)).toBe(shown));

  it('ends the copyright years with the current one', () => {
    expect(copyrightYears(2031)).toBe('Orbelwerks 2019–2031');
  });
});

describe('version', () => {
  it.each([
    ['35.10.28', '35.1028'],
    ['36.1.2', '36.0102'],
    ['36.0.0', '36.0000'],
  ])('%s shows as %s', (dotted, shown) => expect(twoPartVersion(dotted)).toBe(shown));
});
