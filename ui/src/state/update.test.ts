import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setBridge } from '../bridge';
import { toasts } from './toasts';
import { checkForUpdate, startUpdateDownload, update } from './update';

type Answers = Record<string, (args: Record<string, unknown>) => unknown>;
let calls: string[];

function bridge(answers: Answers) {
  setBridge({
    invoke: async (cmd, args) => {
      calls.push(cmd);
      return answers[cmd](args);
    },
    listen: () => () => {},
  });
}

const status = (available: boolean) => ({ available, current: '35.1028', latest: available ? '36.0101' : '35.1028', url: 'https://u/x.deb', sha256: 'ab' });

beforeEach(() => {
  calls = [];
  toasts.value = [];
  update.value = { state: 'idle', current: '', latest: '', url: '', sha256: '' };
});
afterEach(() => setBridge(undefined));

describe('update flow', () => {
  it('an automatic check only records what it found', async () => {
    bridge({ check_update: () => status(true) });
    await checkForUpdate(false);
    expect(update.value).toMatchObject({ state: 'available', latest: '36.0101' });
    expect(toasts.value).toEqual([]);
  });

  it('a manual check without news says so', async () => {
    bridge({ check_update: () => status(false) });
    await checkForUpdate(true);
    expect(update.value.state).toBe('current');
    expect(toasts.value.map((t) => [t.msg, t.kind])).toEqual([['You are up to date', 'success']]);
  });

  it('a manual check with news downloads at once, and a failed download offers it again', async () => {
    bridge({ check_update: () => status(true), run_update: () => Promise.reject('checksum mismatch') });
    await checkForUpdate(true);
    expect(calls).toEqual(['check_update', 'run_update']);
    expect(update.value.state).toBe('available');
    expect(toasts.value.map((t) => t.msg)).toEqual([
      'Downloading update …',
      'Update download failed - please try again later.',
    ]);
  });

  it('a failed check shows only as the button, and nothing starts while a download runs', async () => {
    bridge({ check_update: () => Promise.reject('offline') });
    await checkForUpdate(true);
    expect(update.value.state).toBe('error');
    expect(toasts.value).toEqual([]);
    update.value = { ...update.value, state: 'downloading' };
    await checkForUpdate(true);
    await startUpdateDownload();
    expect(calls).toEqual(['check_update']);
  });
});
