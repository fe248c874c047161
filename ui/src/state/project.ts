// The File menu's work: New, Load, Load last, Save and Save As, with the two
// busy flags that keep a second load or save from starting while one runs.
import { signal } from '@preact/signals';
import { loadProject, loadProjectFrom, saveProject, saveProjectTo } from '../commands/commands';
import type { LoadedProject } from '../commands/types';
import { translate } from '../i18n/i18n';
import { maxVideoPlayer } from './config';
import { clearCanvas, commitDesign, design, designSnapshot, newDesign, setDesignName } from './design';
import { lastKnownPath, projectPath } from './file';
import { normalizeDesign } from './normalize';
import { baseName } from './paths';
import { deselect } from './selection';
import { toast } from './toasts';

export const loading = signal(false);
export const saving = signal(false);

const errorText = (e: unknown): string => (e instanceof Error ? e.message : String(e));

/** Replaces the design by a loaded one and points the file state at its path. */
export function loadDesign(project: LoadedProject): void {
  const name = baseName(project.path);
  const next = normalizeDesign(project.design, name, maxVideoPlayer.value, () => newDesign(name));
  deselect();
  projectPath.value = project.path;
  lastKnownPath.value = project.path;
  commitDesign(next);
}

export function newProject(): void {
  clearCanvas();
  setDesignName(translate('design.newProjectName'));
  deselect();
  projectPath.value = null;
  toast(translate('toolbar.clearedToast'), 'success');
}

async function runLoad(open: () => Promise<LoadedProject | null>): Promise<void> {
  if (loading.value) return;
  loading.value = true;
  try {
    const project = await open();
    if (project) {
      loadDesign(project);
      toast(translate('toolbar.loadedToast', { name: design.value.name }), 'success');
    }
  } catch (e) {
    toast(translate('toolbar.loadFailedToast', { error: errorText(e) }), 'error');
  } finally {
    loading.value = false;
  }
}

export const loadFromDialog = (): Promise<void> => runLoad(loadProject);

export function loadLast(): Promise<void> {
  const path = lastKnownPath.value;
  if (path === null) return Promise.resolve();
  return runLoad(() => loadProjectFrom(path));
}

export async function saveAs(): Promise<void> {
  if (saving.value) return;
  saving.value = true;
  try {
    const path = await saveProject(designSnapshot());
    if (path !== null) {
      projectPath.value = path;
      lastKnownPath.value = path;
      setDesignName(baseName(path));
      toast(translate('toolbar.savedToast', { path }), 'success');
    }
  } catch (e) {
    toast(translate('toolbar.saveFailedToast', { error: errorText(e) }), 'error');
  } finally {
    saving.value = false;
  }
}

export async function save(): Promise<void> {
  const path = projectPath.value;
  if (path === null) return saveAs();
  if (saving.value) return;
  saving.value = true;
  try {
    await saveProjectTo(designSnapshot(), path);
    toast(translate('toolbar.savedToast', { path }), 'success');
  } catch (e) {
    toast(translate('toolbar.saveFailedToast', { error: errorText(e) }), 'error');
  } finally {
    saving.value = false;
  }
}
