// The update check and download. `state` guards both, so a check cannot start
// while one runs and nothing starts while the download is under way.
import { signal } from '@preact/signals';
import { checkUpdate, runUpdate } from '../commands/commands';
import { translate } from '../i18n/i18n';
import { toast } from './toasts';

export type UpdatePhase = 'idle' | 'checking' | 'available' | 'current' | 'downloading' | 'error';

export interface UpdateState {
  state: UpdatePhase;
  current: string;
  latest: string;
  url: string;
  sha256: string;
}

export const update = signal<UpdateState>({ state: 'idle', current: '', latest: '', url: '', sha256: '' });

function setPhase(state: UpdatePhase): void {
  update.value = { ...update.value, state };
}

/** The automatic check shows no toast; a manual one reports or downloads at once. */
export async function checkForUpdate(manual: boolean): Promise<void> {
  const phase = update.value.state;
  if (phase === 'checking' || phase === 'downloading') return;
  setPhase('checking');
  try {
    const r = await checkUpdate();
    update.value = {
      state: r.available ? 'available' : 'current',
      current: r.current,
      latest: r.latest,
      url: r.url,
      sha256: r.sha256,
    };
  } catch (e) {
    console.warn('update check failed:', e);
    setPhase('error');
    return;
  }
  if (!manual) return;
  if (update.value.state === 'available') await startUpdateDownload();
  else toast(translate('update.upToDate'), 'success');
}

export async function startUpdateDownload(): Promise<void> {
  const u = update.value;
  if (u.state !== 'available' || u.url === '') return;
  setPhase('downloading');
  toast(translate('update.downloadingToast'), 'info', 8000);
  try {
    // On success the core hands the package to the system and ends the application.
    await runUpdate(u.url, u.sha256);
  } catch (e) {
    console.warn('update download failed:', e);
    setPhase('available');
    toast(translate('update.downloadFailedToast'), 'error', 6000);
  }
}
