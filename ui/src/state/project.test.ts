// The File menu against a stand-in bridge that answers like the core.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setBridge } from '../bridge';
import { design, newDesign } from './design';
import { lastKnownPath, projectPath } from './file';
import { loadFromDialog, loadLast, newProject, save, saveAs } from './project';
import { selection } from './selection';
import { toasts } from './toasts';

type Answer = (args: Record<string, unknown>) => unknown;
let answers: Record<string, Answer>;
let calls: [string, Record<string, unknown>][];

beforeEach(() => {
  calls = [];
  answers = { save_settings: () => null };
  setBridge({
    invoke: async (cmd, args) => {
      calls.push([cmd, args]);
      const a = answers[cmd];
      if (!a) throw `unexpected ${cmd}`;
      return a(args);
    },
    listen: () => () => {},
  });
  design.value = newDesign('New Project');
  projectPath.value = null;
  lastKnownPath.value = null;
  selection.value = { kind: 'none' };
  toasts.value = [];
});

afterEach(() => setBridge(undefined));

const lastToast = () => toasts.value[toasts.value.length - 1];

describe('File menu', () => {
  it('Save As names the design after the file and arms Save', async () => {
    answers.save_project = () => '/home/me/Shop.sig';
    await saveAs();
    expect(design.value.name).toBe('Shop');
    expect(projectPath.value).toBe('/home/me/Shop.sig');
    expect(lastKnownPath.value).toBe('/home/me/Shop.sig');
    expect(lastToast()).toMatchObject({ msg: 'Saved /home/me/Shop.sig', kind: 'success' });

    answers.save_project_to = () => null;
    await save();
    const [cmd, args] = calls[calls.length - 1];
    expect(cmd).toBe('save_project_to');
    expect(args.path).toBe('/home/me/Shop.sig');
    expect((args.design as { name: string }).name).toBe('Shop');
  });

  it('a cancelled dialog changes nothing and shows no toast', async () => {
    answers.save_project = () => null;
    answers.load_project = () => null;
    const before = design.value;
    await saveAs();
    await loadFromDialog();
    expect(design.value).toBe(before);
    expect(projectPath.value).toBeNull();
    expect(toasts.value).toEqual([]);
  });

  it('Save without a path behaves as Save As', async () => {
    answers.save_project = () => null;
    await save();
    expect(calls.map(([c]) => c)).toEqual(['save_project']);
  });

  it('failures are reported with the core text and leave the state alone', async () => {
    answers.load_project = () => Promise.reject("open project '/x.sig': not a project file");
    answers.save_project = () => Promise.reject('write failed');
    await loadFromDialog();
    expect(lastToast()).toMatchObject({ msg: "Load failed: open project '/x.sig': not a project file", kind: 'error' });
    await saveAs();
    expect(lastToast()).toMatchObject({ msg: 'Save failed: write failed', kind: 'error' });
    expect(design.value.name).toBe('New Project');
    expect(projectPath.value).toBeNull();
  });

  it('Load normalises, clears the selection and New keeps Load last', async () => {
    answers.load_project_from = (args) => ({
      path: args.path,
      design: { targetWidth: 1280, targetHeight: 720, widgets: [{ id: 'w-1' }], videos: [{}, {}, {}] },
    });
    lastKnownPath.value = '/p/Lobby.sig';
    selection.value = { kind: 'overlay' };
    await loadLast();
    expect(design.value).toMatchObject({ name: 'Lobby', targetWidth: 1280, layoutMode: 'background' });
    expect(design.value.videos).toHaveLength(2);
    expect(selection.value).toEqual({ kind: 'none' });
    expect(projectPath.value).toBe('/p/Lobby.sig');
    expect(lastToast()).toMatchObject({ msg: 'Loaded Lobby', kind: 'success' });

    newProject();
    expect(design.value).toMatchObject({ name: 'New Project', targetWidth: 1280, widgets: [], videos: [] });
    expect(projectPath.value).toBeNull();
    expect(lastKnownPath.value).toBe('/p/Lobby.sig');
    expect(lastToast()).toMatchObject({ msg: 'Cleared canvas', kind: 'success' });
  });

  it('a second load does not start while one runs', async () => {
    let release: (v: unknown) => void = () => {};
    answers.load_project = () => new Promise((r) => (release = r));
    const first = loadFromDialog();
    await loadFromDialog();
    expect(calls.filter(([c]) => c === 'load_project')).toHaveLength(1);
    release(null);
    await first;
  });

  it('the snapshot carries only the design fields', async () => {
    answers.save_project = () => null;
    const widget = {
      id: 'w-1', kind: 'html', x: 1, y: 2, width: 30, height: 40, url: '', previewContent: false,
      suppressPopups: false, autoReload: false, titleFontSize: 'medium', leadFontSize: 'medium', intervalSeconds: 8,
      pictureLocation: 'top', bottomMarginPx: 0, previewState: 'live',
    } as const;
    design.value = { ...design.value, widgets: [widget] };
    await saveAs();
    const sent = calls[0][1].design as { widgets: Record<string, unknown>[] };
    expect(Object.keys(sent.widgets[0])).not.toContain('previewState');
    expect(Object.keys(sent)).toEqual([
      'id', 'name', 'targetWidth', 'targetHeight', 'rotationDirection', 'frameRate', 'background', 'overlay',
      'layoutMode', 'widgets', 'videos',
    ]);
  });
});
