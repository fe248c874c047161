import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setBridge } from '../bridge';
import {
  connectSettingsSources,
  replaceSettingsCache,
  requestAppearanceWrite,
  requestProjectPathWrite,
  writeSettings,
} from './settings';

interface Call {
  settings: Record<string, unknown>;
  finish: (ok: boolean) => void;
}

let calls: Call[];

beforeEach(() => {
  calls = [];
  setBridge({
    invoke: (cmd, args) => {
      expect(cmd).toBe('save_settings');
      return new Promise((resolve, reject) => {
        calls.push({
          settings: args.settings as Record<string, unknown>,
          finish: (ok) => (ok ? resolve(null) : reject('disk full')),
        });
      });
    },
    listen: () => () => {},
  });
  replaceSettingsCache({ windowExtra: { keep: true } });
});

afterEach(() => {
  setBridge(undefined);
  vi.useRealTimers();
});

const flush = () => new Promise((r) => setTimeout(r, 0));

describe('settings writer', () => {
  it('sends whole-cache copies one after another, in order, past a failure', async () => {
    void writeSettings({ theme: 'soller' });
    void writeSettings({ mode: 'light' });
    const last = writeSettings({ theme: 'deia' });
    await flush();
    expect(calls).toHaveLength(1); // the second waits for the first to finish
    expect(calls[0].settings).toEqual({ windowExtra: { keep: true }, theme: 'soller' });
    calls[0].finish(false);
    await flush();
    expect(calls).toHaveLength(2);
    expect(calls[1].settings).toEqual({ windowExtra: { keep: true }, theme: 'soller', mode: 'light' });
    calls[1].finish(true);
    await flush();
    expect(calls[2].settings).toEqual({ windowExtra: { keep: true }, theme: 'deia', mode: 'light' });
    calls[2].finish(true);
    await expect(last).resolves.toBeUndefined();
  });

  it('debounces each writer on its own 400 ms timer and reads values when it fires', async () => {
    vi.useFakeTimers();
    let theme = 'illetes';
    let path: string | null = '/p/A.sig';
    connectSettingsSources({
      appearance: () => ({ theme, mode: 'dark', language: 'en', inspectorWidth: 320 }),
      projectFilePath: () => path,
    });
    requestAppearanceWrite();
    vi.advanceTimersByTime(300);
    requestProjectPathWrite();
    theme = 'alaro';
    requestAppearanceWrite(); // restarts the appearance timer only
    vi.advanceTimersByTime(399);
    expect(calls).toHaveLength(0);
    path = null;
    vi.advanceTimersByTime(1);
    await vi.runAllTimersAsync();
    expect(calls[0].settings).toEqual({ windowExtra: { keep: true }, projectFilePath: null });
    calls[0].finish(true);
    vi.advanceTimersByTime(100);
    await vi.runAllTimersAsync();
    expect(calls[1].settings).toEqual({
      windowExtra: { keep: true },
      projectFilePath: null,
      theme: 'alaro',
      mode: 'dark',
      language: 'en',
      inspectorWidth: 320,
    });
    expect(calls).toHaveLength(2);
  });
});
