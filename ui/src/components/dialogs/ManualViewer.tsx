// The user manual in the current language, recoloured with the live role
// colours when it loads and whenever theme or mode change while it is open.
import { useEffect, useRef } from 'preact/hooks';
import { locale, translate } from '../../i18n/i18n';
import { mode, theme } from '../../theme/appearance';
import { manualOpen } from '../../state/dialogs';
import { Viewer } from './Viewer';

const close = () => (manualOpen.value = false);
const ROLES = ['--bg', '--bg-card', '--fg', '--fg-muted', '--border'] as const;

/** The stylesheet that hands the application's colours to the manual; empty when they cannot be read. */
export function manualColours(read: (name: string) => string): string {
  const accent = read('--accent').trim();
  if (accent === '') return '';
  const vars = [
    `--accent: ${accent};`,
    `--accent2: color-mix(in oklab, ${accent} 72%, black);`,
    ...ROLES.map((r) => `${r}: ${read(r).trim()};`),
  ];
  return (
    `:root { ${vars.join(' ')} }\n` +
    `html { scrollbar-width: thin; scrollbar-color: color-mix(in srgb, var(--fg) 30%, transparent) transparent; }\n` +
    `::-webkit-scrollbar { width: 8px; height: 8px; }\n` +
    `::-webkit-scrollbar-thumb { background: color-mix(in srgb, var(--fg) 28%, transparent); border-radius: 4px; }\n` +
    `::-webkit-scrollbar-track { background: transparent; }`
  );
}

function recolour(frame: HTMLIFrameElement | null): void {
  const doc = frame?.contentDocument;
  if (!doc?.head) return;
  const root = getComputedStyle(document.documentElement);
  const css = manualColours((n) => root.getPropertyValue(n));
  if (css === '') return;
  let style = doc.getElementById('qs-live-colours');
  if (!style) {
    style = doc.createElement('style');
    style.id = 'qs-live-colours';
    doc.head.appendChild(style);
  }
  style.textContent = css;
}

export function ManualViewer() {
  const frame = useRef<HTMLIFrameElement>(null);
  const t = theme.value;
  const m = mode.value;
  useEffect(() => recolour(frame.current), [t, m]);
  return (
    <Viewer title={translate('manual.title')} onClose={close}>
      <iframe
        ref={frame}
        class="viewer-frame manual-frame"
        src={`manual/user_manual_${locale.value}.html`}
        title={translate('manual.title')}
        onLoad={() => recolour(frame.current)}
      />
    </Viewer>
  );
}
