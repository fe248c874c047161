import { translate } from '../../i18n/i18n';
import { copyrightNotice, versionText } from '../../state/about';
import { checkForUpdate, startUpdateDownload, update } from '../../state/update';

function UpdateControl() {
  const u = update.value;
  switch (u.state) {
    case 'available':
      return (
        <button type="button" class="update-button available" title={`${u.current} → ${u.latest}`} onClick={() => void startUpdateDownload()}>
          {translate('update.available')}
        </button>
      );
    case 'downloading':
      return <span class="update-status">{translate('update.downloading')}</span>;
    case 'checking':
      return <span class="update-status">{translate('update.checking')}</span>;
    default:
      return (
        <button type="button" class="update-button check" onClick={() => void checkForUpdate(true)}>
          {translate('update.checkForUpdate')}
        </button>
      );
  }
}

export function BottomBar() {
  return (
    <footer class="bottombar">
      <div class="bottom-cell">
        <UpdateControl />
      </div>
      <div class="bottom-cell" />
      <div class="bottom-cell end">
        <span>Quorvanta Signage</span>
        <span aria-hidden="true">·</span>
        <span>{copyrightNotice()}</span>
        <span aria-hidden="true">·</span>
        <span>
          {translate('about.version')} <span id="app-version">{versionText.value}</span>
        </span>
      </div>
    </footer>
  );
}
