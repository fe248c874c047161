// The File menu's entries.
import { h } from 'preact';
import { IconFilePlus, IconFolderOpen, IconHistory, IconSave, IconSaveAs } from '../components/common/icons';
import { translate } from '../i18n/i18n';
import { lastKnownPath, projectPath } from '../state/file';
import { baseName } from '../state/paths';
import { loadFromDialog, loadLast, loading, newProject, save, saveAs, saving } from '../state/project';
import { register } from './registry';

export const fileNew = register({
  id: 'file.new',
  label: () => translate('toolbar.new'),
  title: () => translate('toolbar.clearCanvasTitle'),
  icon: () => h(IconFilePlus, {}),
  perform: newProject,
});

export const fileLoad = register({
  id: 'file.load',
  label: () => translate('toolbar.load'),
  disabled: () => loading.value,
  icon: () => h(IconFolderOpen, {}),
  shortcut: 'Mod+O',
  perform: loadFromDialog,
});

export const fileLoadLast = register({
  id: 'file.loadLast',
  label: () => translate('toolbar.loadLast', { name: baseName(lastKnownPath.value ?? '') }),
  title: () => lastKnownPath.value ?? undefined,
  available: () => lastKnownPath.value !== null,
  disabled: () => loading.value,
  icon: () => h(IconHistory, {}),
  perform: loadLast,
});

export const fileSave = register({
  id: 'file.save',
  label: () => translate('toolbar.save'),
  title: () => (projectPath.value === null ? translate('toolbar.saveDisabledTitle') : projectPath.value),
  disabled: () => saving.value || projectPath.value === null,
  icon: () => h(IconSave, {}),
  shortcut: 'Mod+S',
  perform: save,
});

export const fileSaveAs = register({
  id: 'file.saveAs',
  label: () => translate('toolbar.saveAs'),
  disabled: () => saving.value,
  icon: () => h(IconSaveAs, {}),
  shortcut: 'Mod+Shift+S',
  perform: saveAs,
});

export const FILE_MENU = [fileNew, fileLoad, fileLoadLast, fileSave, fileSaveAs];
