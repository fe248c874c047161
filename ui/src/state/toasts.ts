import { signal } from '@preact/signals';

export type ToastKind = 'info' | 'success' | 'error';

export interface Toast {
  id: number;
  msg: string;
  kind: ToastKind;
}

export const DEFAULT_TOAST_MS = 3500;

export const toasts = signal<readonly Toast[]>([]);
let counter = 0;

/** Shows a finished text for `duration` ms, newest last. */
export function toast(msg: string, kind: ToastKind = 'info', duration = DEFAULT_TOAST_MS): number {
  const id = ++counter;
  toasts.value = [...toasts.value, { id, msg, kind }];
  setTimeout(() => dismissToast(id), duration);
  return id;
}

export function dismissToast(id: number): void {
  toasts.value = toasts.value.filter((t) => t.id !== id);
}
