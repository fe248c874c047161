import { useEffect, useLayoutEffect, useRef } from 'preact/hooks';

/**
 * What every drawer and viewer does: the focus goes to its close button when
 * it opens and back where it was when it closes, and Escape closes it (before
 * anything else in the window sees the key).
 */
export function useModal(onClose: () => void) {
  const closeButton = useRef<HTMLButtonElement>(null);
  useLayoutEffect(() => {
    const before = document.activeElement as HTMLElement | null;
    closeButton.current?.focus({ preventScroll: true });
    return () => before?.focus?.({ preventScroll: true });
  }, []);
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      e.preventDefault();
      e.stopImmediatePropagation();
      onClose();
    };
    document.addEventListener('keydown', onKey, true);
    return () => document.removeEventListener('keydown', onKey, true);
  }, [onClose]);
  return closeButton;
}
