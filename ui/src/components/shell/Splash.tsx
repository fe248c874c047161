import { translate } from '../../i18n/i18n';
import { progress, shellReady } from '../../startup/startup';
import { Logo } from '../common/Logo';

export function Splash() {
  const value = Math.min(100, Math.max(0, progress.value));
  return (
    <div class={`splash${shellReady.value ? ' fading' : ''}`} aria-busy={!shellReady.value}>
      <div class="splash-stack">
        <Logo size={96} />
        <div class="splash-word">Signage</div>
        <div class="splash-tagline">{translate('splash.tagline')}</div>
        <div class="splash-bar" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={value}>
          <div class="splash-bar-fill" style={{ width: `${value}%` }} />
        </div>
      </div>
    </div>
  );
}
