import { describe, expect, it } from 'vitest';
import { copyrightYears, groupSerial } from './about';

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
