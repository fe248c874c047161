import { useEffect } from 'preact/hooks';
import { signal } from '@preact/signals';
import { appVersion } from '../../commands/commands';
import { translate } from '../../i18n/i18n';
import { checkForUpdate, startUpdateDownload, update } from '../../state/update';

const MAKER = 'Orbelwerks';
const FIRST_YEAR = 2019;

/** The maker's notice with a range of years that ends with the current one. */
export function copyrightNotice(year = new Date().getFullYear()): string {
  return `${translate('common.copyright')} ${MAKER} ${FIRST_YEAR}–${year}`;
}

const version = signal('35.1028');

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
  useEffect(() => {
    appVersion()
      .then((v) => (version.value = v))
      .catch(() => {});
  }, []);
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
          {translate('about.version')} <span id="app-version">{version.value}</span>
        </span>
      </div>
    </footer>
  );
}
