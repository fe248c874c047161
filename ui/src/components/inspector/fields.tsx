// The inspector's kinds of input. Number and text fields commit on their
// change event (Enter or leaving the field), not on every keystroke.
import type { ComponentChildren, TargetedEvent } from 'preact';
import { useId, useLayoutEffect, useRef } from 'preact/hooks';

export function Field({ label, hint, children, id }: { label: string; hint?: string; id?: string; children: ComponentChildren }) {
  return (
    <div class="field">
      <label class="field-label" for={id}>
        {label}
      </label>
      {children}
      {hint && <p class="field-hint">{hint}</p>}
    </div>
  );
}

/**
 * Keeps a field's text in step with the design without fighting the user:
 * the field is left uncontrolled, and a new value from outside (a drag, a
 * load) is written into it only while nobody is typing there.
 */
function useShownValue(value: string) {
  const ref = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => {
    const input = ref.current;
    if (input && document.activeElement !== input && input.value !== value) input.value = value;
  }, [value]);
  return ref;
}

export function Row({ children }: { children: ComponentChildren }) {
  return <div class="field-row">{children}</div>;
}

/**
 * A whole-number field. Empty reads as 0; the value is rounded, handed to
 * `commit`, and the field then shows what the design really holds (the
 * receiving operation may have limited it).
 */
export function NumberField(p: {
  label: string;
  value: number;
  min?: number;
  title?: string;
  name?: string;
  commit: (v: number) => void;
  read: () => number | undefined;
}) {
  const id = useId();
  const ref = useShownValue(String(p.value));
  const onChange = (e: TargetedEvent<HTMLInputElement>) => {
    const input = e.currentTarget;
    const n = input.value.trim() === '' ? 0 : Number(input.value);
    if (Number.isFinite(n)) p.commit(Math.floor(n + 0.5));
    const now = p.read();
    if (now !== undefined) input.value = String(now);
  };
  return (
    <Field label={p.label} id={id}>
      <input
        id={id}
        name={p.name}
        type="number"
        step={1}
        min={p.min}
        title={p.title}
        ref={ref}
        defaultValue={String(p.value)}
        onChange={onChange}
      />
    </Field>
  );
}

export function TextField(p: {
  label: string;
  value: string;
  placeholder?: string;
  hint?: string;
  name?: string;
  commit: (v: string) => void;
}) {
  const id = useId();
  const ref = useShownValue(p.value);
  return (
    <Field label={p.label} hint={p.hint} id={id}>
      <input
        id={id}
        name={p.name}
        type="text"
        class="selectable"
        spellcheck={false}
        autocomplete="off"
        autocapitalize="off"
        placeholder={p.placeholder}
        ref={ref}
        defaultValue={p.value}
        onChange={(e) => p.commit(e.currentTarget.value)}
      />
    </Field>
  );
}

export function Switch(p: { label: string; checked: boolean; title?: string; name?: string; commit: (v: boolean) => void }) {
  return (
    <label class="switch" title={p.title}>
      <input type="checkbox" role="switch" name={p.name} checked={p.checked} onChange={(e) => p.commit(e.currentTarget.checked)} />
      <span class="switch-track" aria-hidden="true" />
      <span>{p.label}</span>
    </label>
  );
}

export interface Choice<T> {
  value: T;
  label: ComponentChildren;
  title?: string;
}

/** A row of buttons, the current one marked; a click applies its value even when it is already current. */
export function Segmented<T>(p: { label?: string; value: T; choices: Choice<T>[]; commit: (v: T) => void; columns?: number; name?: string }) {
  return (
    <div class="field">
      {p.label && <div class="field-label">{p.label}</div>}
      <div
        class="segmented"
        role="group"
        aria-label={p.label}
        data-name={p.name}
        style={p.columns ? { gridTemplateColumns: `repeat(${p.columns}, 1fr)` } : undefined}
      >
        {p.choices.map((c) => (
          <button
            key={String(c.value)}
            type="button"
            class={c.value === p.value ? 'active' : ''}
            aria-pressed={c.value === p.value}
            title={c.title}
            onClick={() => p.commit(c.value)}
          >
            {c.label}
          </button>
        ))}
      </div>
    </div>
  );
}

export function RemoveButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <button type="button" class="remove-button" onClick={onClick}>
      {label}
    </button>
  );
}
