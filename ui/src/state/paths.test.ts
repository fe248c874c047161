import { describe, expect, it } from 'vitest';
import { baseName } from './paths';

describe('baseName', () => {
  it.each([
    ['/home/me/Shop.sig', 'Shop'],
    ['a/b/Shop.final.sig', 'Shop.final'],
    ['/x/.sig', '.sig'],
    ['C:\\Users\\me\\Lobby.sig', 'Lobby'],
    ['/mixed\\dir/Hall.sig', 'Hall'],
    ['/x/noext', 'noext'],
    ['/x/trailing.', 'trailing'],
    ['Shop.sig', 'Shop'],
    ['/dir/', ''],
  ])('%s gives %s', (path, name) => {
    expect(baseName(path)).toBe(name);
  });
});
