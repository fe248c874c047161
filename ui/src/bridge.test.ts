import { afterEach, describe, expect, it } from 'vitest';
import { invoke, listen, setBridge } from './bridge';

afterEach(() => setBridge(undefined));

describe('bridge', () => {
  it('passes named arguments and resolves with the result', async () => {
    const calls: unknown[] = [];
    setBridge({
      invoke: async (cmd, args) => {
        calls.push([cmd, args]);
        return '35.1028';
      },
      listen: () => () => {},
    });
    await expect(invoke('app_version')).resolves.toBe('35.1028');
    await invoke('open_url', { url: 'https://example.com' });
    expect(calls).toEqual([
      ['app_version', {}],
      ['open_url', { url: 'https://example.com' }],
    ]);
  });

  it('rejects with the core error text', async () => {
    setBridge({ invoke: () => Promise.reject('only http(s) URLs are allowed'), listen: () => () => {} });
    await expect(invoke('open_url', { url: 'ftp://x' })).rejects.toBe('only http(s) URLs are allowed');
  });

  it('rejects instead of throwing when there is no bridge', async () => {
    await expect(invoke('app_version')).rejects.toBe('the application bridge is not available');
  });

  it('returns the unlisten function of the bridge', () => {
    const seen: unknown[] = [];
    let registered: ((p: unknown) => void) | undefined;
    setBridge({
      invoke: async () => null,
      listen: (_e, cb) => {
        registered = cb;
        return () => (registered = undefined);
      },
    });
    const un = listen<number>('upload:progress', (p) => seen.push(p));
    registered?.(1);
    un();
    expect(registered).toBeUndefined();
    expect(seen).toEqual([1]);
  });
});
