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
import { MenuButton } from '../common/MenuButton';
import { MenuItem, MenuSeparator } from '../common/MenuList';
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
  const toggle = (which: Exclude<ToolbarMenu, null>) => (openToolbarMenu.value = open === which ? null : which);
  useDismiss(ref, open !== null, () => close());
  const zoom = canvasZoom.value;
  const name = design.value.name;

  return (
    <div id="designer-toolbar" class="toolbar" ref={ref}>
      <MenuButton
        menuId="file-menu"
        menuLabel={translate('toolbar.fileMenu')}
        open={open === 'file'}
        onToggle={() => toggle('file')}
        onClose={close}
        buttonRef={buttons.file}
        className={`tool-button${open === 'file' ? ' active' : ''}`}
        title={translate('toolbar.fileMenu')}
        face={
          <>
            <IconDocument />
            <span>{translate('toolbar.fileMenu')}</span>
            <IconChevronDown size={14} class="chevron" />
          </>
        }
      >
        <ActionItems actions={FILE_MENU} close={() => close()} />
      </MenuButton>
      <div class="toolbar-divider" role="separator" />
      <MenuButton
        menuId="add-menu"
        menuLabel={translate('toolbar.addMenu')}
        open={open === 'add'}
        onToggle={() => toggle('add')}
        onClose={close}
        buttonRef={buttons.add}
        className={`tool-button${open === 'add' ? ' active' : ''}`}
        title={translate('toolbar.addMenu')}
        face={
          <>
            <IconPlus />
            <span>{translate('toolbar.addMenu')}</span>
            <IconChevronDown size={14} class="chevron" />
          </>
        }
      >
        <ActionItems actions={ADD_MODES} close={() => close()} />
        <MenuSeparator />
        <ActionItems actions={ADD_OBJECTS} close={() => close()} />
      </MenuButton>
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
