import { openUrl } from '../../commands/commands';
import { translate } from '../../i18n/i18n';
import { copyrightNotice, groupSerial, makerSite, serialText, versionText } from '../../state/about';
import { aboutOpen, creditsOpen, eulaOpen } from '../../state/dialogs';
import { Drawer } from '../common/Drawer';
import { Logo } from '../common/Logo';

function openMakerSite(): void {
  openUrl(makerSite.value).catch((e) => console.warn('cannot open the maker site:', e));
}

/** The maker's mark: a stylised "O" of three arcs. */
function MakerLogo() {
  return (
    <svg width="120" height="28" viewBox="0 0 120 28" aria-hidden="true">
      <circle cx="14" cy="14" r="10" fill="none" stroke="currentColor" stroke-width="3.5" stroke-dasharray="16 5" />
      <text x="32" y="19.5" font-size="15" font-weight="700" fill="currentColor" letter-spacing="0.4">
        Orbelwerks
      </text>
    </svg>
  );
}

const close = () => (aboutOpen.value = false);

export function AboutDrawer() {
  const copyright = copyrightNotice();
  return (
    <Drawer
      title={translate('about.title')}
      width="min(460px, 92vw)"
      slideFrom={380}
      backdrop={0.45}
      onClose={close}
      className="about-drawer"
      footer={
        <div class="about-foot">
          <button type="button" class="link-button" onClick={openMakerSite}>
            {copyright}
          </button>
          <span class="about-foot-links">
            <button
              type="button"
              class="button"
              onClick={() => {
                aboutOpen.value = false;
                creditsOpen.value = true;
              }}
            >
              Credits
            </button>
            <button
              type="button"
              class="button"
              onClick={() => {
                aboutOpen.value = false;
                eulaOpen.value = true;
              }}
            >
              EULA
            </button>
          </span>
        </div>
      }
    >
      <div class="about-hero">
        <Logo size={64} />
        <div class="about-word">Signage</div>
        <p class="about-tagline">{translate('about.tagline')}</p>
      </div>
      <dl class="about-facts selectable">
        <dt>{translate('about.version')}</dt>
        <dd id="about-version">{versionText.value}</dd>
        <dt>{translate('about.serial')}</dt>
        <dd id="about-serial">{groupSerial(serialText.value)}</dd>
      </dl>
      <p class="about-small">{translate('about.disclaimer')}</p>
      <p class="about-small">{translate('about.licensedContent')}</p>
      <hr class="about-divider" />
      <button type="button" class="maker-logo" title={makerSite.value} onClick={openMakerSite}>
        <MakerLogo />
      </button>
    </Drawer>
  );
}
