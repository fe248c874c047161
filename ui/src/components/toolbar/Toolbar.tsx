// The designer toolbar: File menu, the design's name, the zoom and the Players button.
import { signal } from '@preact/signals';
import { useRef } from 'preact/hooks';
import { ADD_MODES, ADD_OBJECTS } from '../../actions/add';
import { FILE_MENU } from '../../actions/file';
import type { Action } from '../../actions/registry';
import { translate } from '../../i18n/i18n';
import { design } from '../../state/design';
import { playersOpen } from '../../state/dialogs';
import { canvasZoom } from '../../state/layout';
import { IconChevronDown, IconDocument, IconMonitor, IconPlus } from '../common/icons';
import { MenuItem, MenuList, MenuSeparator } from '../common/MenuList';
import { useDismiss } from '../common/useDismiss';

export type ToolbarMenu = 'file' | 'add' | null;
/** Opening one toolbar menu closes the other. */
export const openToolbarMenu = signal<ToolbarMenu>(null);

function ActionItems({ actions, close }: { actions: Action[]; close: () => void }) {
  return (
    <>
      {actions
        .filter((a) => !a.available || a.available())
        .map((a) => (
          <MenuItem
            key={a.id}
            icon={a.icon?.()}
            label={a.label()}
            title={a.title?.()}
            disabled={a.disabled?.()}
            onSelect={() => {
              close();
              void a.perform();
            }}
          />
        ))}
    </>
  );
}

export function Toolbar() {
  const ref = useRef<HTMLDivElement>(null);
  const buttons = { file: useRef<HTMLButtonElement>(null), add: useRef<HTMLButtonElement>(null) };
  const open = openToolbarMenu.value;
  const close = (refocus = false) => {
    const was = openToolbarMenu.value;
    openToolbarMenu.value = null;
    if (refocus && was) buttons[was].current?.focus();
  };
  useDismiss(ref, open !== null, () => close());
  const zoom = canvasZoom.value;
  const name = design.value.name;

  return (
    <div id="designer-toolbar" class="toolbar" ref={ref}>
      <div class="menu-anchor">
        <button
          ref={buttons.file}
          type="button"
          class={`tool-button${open === 'file' ? ' active' : ''}`}
          title={translate('toolbar.fileMenu')}
          aria-haspopup="menu"
          aria-expanded={open === 'file'}
          aria-controls="file-menu"
          onClick={() => (openToolbarMenu.value = open === 'file' ? null : 'file')}
        >
          <IconDocument />
          <span>{translate('toolbar.fileMenu')}</span>
          <IconChevronDown size={14} class="chevron" />
        </button>
        {open === 'file' && (
          <MenuList id="file-menu" label={translate('toolbar.fileMenu')} onClose={close}>
            <ActionItems actions={FILE_MENU} close={() => close()} />
          </MenuList>
        )}
      </div>
      <div class="toolbar-divider" role="separator" />
      <div class="menu-anchor">
        <button
          ref={buttons.add}
          type="button"
          class={`tool-button${open === 'add' ? ' active' : ''}`}
          title={translate('toolbar.addMenu')}
          aria-haspopup="menu"
          aria-expanded={open === 'add'}
          aria-controls="add-menu"
          onClick={() => (openToolbarMenu.value = open === 'add' ? null : 'add')}
        >
          <IconPlus />
          <span>{translate('toolbar.addMenu')}</span>
          <IconChevronDown size={14} class="chevron" />
        </button>
        {open === 'add' && (
          <MenuList id="add-menu" label={translate('toolbar.addMenu')} onClose={close}>
            <ActionItems actions={ADD_MODES} close={() => close()} />
            <MenuSeparator />
            <ActionItems actions={ADD_OBJECTS} close={() => close()} />
          </MenuList>
        )}
      </div>
      <span class="design-name selectable" title={name}>
        {name}
      </span>
      <div class="toolbar-spacer" />
      <span class="zoom" title={translate('toolbar.zoomTitle')}>
        {Math.round(zoom * 100)}%
      </span>
      <button
        type="button"
        class={`tool-button${playersOpen.value ? ' active' : ''}`}
        aria-pressed={playersOpen.value}
        onClick={() => (playersOpen.value = !playersOpen.value)}
      >
        <IconMonitor />
        <span>{translate('toolbar.players')}</span>
      </button>
    </div>
  );
}
