// The product mark: a screen holding a layout of three panes.
export function Logo({ size = 28 }: { size?: number }) {
  return (
    <svg class="logo" width={size} height={size} viewBox="0 0 32 32" aria-hidden="true" focusable="false">
      <rect x="1.5" y="3.5" width="29" height="21" rx="4" fill="var(--accent)" />
      <rect x="5" y="7" width="13" height="14" rx="1.5" fill="var(--accent-fg)" opacity="0.9" />
      <rect x="20" y="7" width="7" height="6" rx="1.5" fill="var(--accent-fg)" opacity="0.55" />
      <rect x="20" y="15" width="7" height="6" rx="1.5" fill="var(--accent-fg)" opacity="0.35" />
      <path d="M12 28.5h8" stroke="var(--accent)" stroke-width="2.5" stroke-linecap="round" />
    </svg>
  );
}
