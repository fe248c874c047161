// A button that opens a drop-down list below it (WAI-ARIA menu button).
import type { ComponentChildren, RefObject } from 'preact';
import { MenuList } from './MenuList';

interface Props {
  menuId: string;
  menuLabel: string;
  open: boolean;
  onToggle: () => void;
  onClose: (refocus: boolean) => void;
  buttonRef: RefObject<HTMLButtonElement | null>;
  className: string;
  title?: string;
  ariaLabel?: string;
  align?: 'start' | 'end';
  /** What the button shows. */
  face: ComponentChildren;
  /** The list's entries. */
  children: ComponentChildren;
}

export function MenuButton(p: Props) {
  return (
    <div class="menu-anchor">
      <button
        ref={p.buttonRef}
        type="button"
        class={p.className}
        title={p.title}
        aria-label={p.ariaLabel}
        aria-haspopup="menu"
        aria-expanded={p.open}
        aria-controls={p.menuId}
        onClick={p.onToggle}
      >
        {p.face}
      </button>
      {p.open && (
        <MenuList id={p.menuId} label={p.menuLabel} align={p.align} onClose={p.onClose}>
          {p.children}
        </MenuList>
      )}
    </div>
  );
}
