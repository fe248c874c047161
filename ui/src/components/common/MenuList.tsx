// A drop-down list under its button (WAI-ARIA menu pattern): arrow keys move
// between entries, Escape closes it and gives the focus back to the button.
import type { ComponentChildren, JSX, TargetedKeyboardEvent } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

interface Props {
  id: string;
  label: string;
  role?: 'menu' | 'listbox';
  align?: 'start' | 'end';
  onClose: (refocus: boolean) => void;
  children: ComponentChildren;
}

// Disabled entries stay focusable, as menus do, so their tooltips can tell why.
const ITEM = '[role="menuitem"], [role="menuitemradio"]';

export function MenuList({ id, label, role = 'menu', align = 'start', onClose, children }: Props) {
  const ref = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const el = ref.current;
    const first = el?.querySelector<HTMLElement>('[aria-checked="true"], [aria-selected="true"]') ?? el?.querySelector<HTMLElement>(ITEM);
    first?.focus({ preventScroll: true });
  }, []);

  const onKeyDown = (e: TargetedKeyboardEvent<HTMLDivElement>) => {
    const items = Array.from(ref.current?.querySelectorAll<HTMLElement>(ITEM) ?? []);
    const at = items.indexOf(document.activeElement as HTMLElement);
    let next = -1;
    if (e.key === 'ArrowDown') next = (at + 1) % items.length;
    else if (e.key === 'ArrowUp') next = (at - 1 + items.length) % items.length;
    else if (e.key === 'Home') next = 0;
    else if (e.key === 'End') next = items.length - 1;
    else if (e.key === 'Escape') {
      e.stopPropagation();
      onClose(true);
      return;
    } else if (e.key === 'Tab') {
      onClose(false);
      return;
    } else return;
    e.preventDefault();
    items[next]?.focus();
  };

  return (
    <div id={id} ref={ref} class={`menu-list align-${align}`} role={role} aria-label={label} onKeyDown={onKeyDown}>
      {children}
    </div>
  );
}

interface ItemProps {
  icon?: JSX.Element;
  label: string;
  title?: string;
  disabled?: boolean;
  checked?: boolean;
  onSelect: () => void;
  trailing?: JSX.Element;
}

export function MenuItem({ icon, label, title, disabled, checked, onSelect, trailing }: ItemProps) {
  return (
    <button
      type="button"
      class="menu-item"
      role={checked === undefined ? 'menuitem' : 'menuitemradio'}
      aria-checked={checked === undefined ? undefined : checked}
      title={title}
      aria-disabled={disabled ? 'true' : undefined}
      tabIndex={-1}
      onClick={() => {
        if (!disabled) onSelect();
      }}
    >
      {icon && <span class="menu-icon">{icon}</span>}
      <span class="menu-label">{label}</span>
      {trailing}
    </button>
  );
}

export function MenuSeparator() {
  return <div class="menu-separator" role="separator" />;
}
