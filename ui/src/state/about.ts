// What About and the bottom bar show of the application and the machine,
// fetched once when the shell is built; failures keep the first texts.
import { signal } from '@preact/signals';
import { appVersion, machineSerial, makerAddresses } from '../commands/commands';
import { translate } from '../i18n/i18n';
import { version } from '../../package.json';

/** "35.10.28" as the core's `app_version` spells it: "35.1028" (minor and patch two digits each). */
export function twoPartVersion(dotted: string): string {
  const [major = '', minor = '0', patch = '0'] = dotted.split('.');
  return `${major}.${minor.padStart(2, '0')}${patch.padStart(2, '0')}`;
}

// Shown until the core answers; the page's package version is kept equal to the core's.
export const versionText = signal(twoPartVersion(version));
export const serialText = signal('—');
export const makerSite = signal('');
export const newsPage = signal('');

let fetched = false;

export function fetchAboutFacts(): void {
  if (fetched) return;
  fetched = true;
  appVersion().then((v) => (versionText.value = v), () => {});
  machineSerial().then((s) => (serialText.value = s), () => {});
  makerAddresses().then(
    (a) => {
      makerSite.value = a.website;
      newsPage.value = a.news;
    },
    () => {},
  );
}

/** Groups of four joined by "-" when longer than four characters; the last group may be shorter. */
export function groupSerial(serial: string): string {
  if (serial.length <= 4) return serial;
  return serial.match(/.{1,4}/gsu)!.join('-');
}

export const MAKER = 'Orbelwerks';
const FIRST_YEAR = 2019;

/** The maker's name and a range of years that ends with the current one. */
export function copyrightYears(year = new Date().getFullYear()): string {
  return `${MAKER} ${FIRST_YEAR}–${year}`;
}

/** The maker's copyright notice as About and the bottom bar show it. */
export const copyrightNotice = (): string => `${translate('common.copyright')} ${copyrightYears()}`;
