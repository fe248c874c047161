import { aboutOpen, creditsOpen } from '../../state/dialogs';
import { Drawer } from '../common/Drawer';
import { CREDITS } from './credits';

const close = () => {
  creditsOpen.value = false;
  aboutOpen.value = true;
};

export function CreditsDrawer() {
  return (
    <Drawer title="Third-Party Licenses" width="min(380px, 92vw)" slideFrom={380} backdrop={0.3} onClose={close}>
      <div class="credits selectable">
        {CREDITS.map((c) => (
          <section key={c.name} class="credit">
            <header>
              <h3>{c.name}</h3>
              <span class="licence-badge">{c.licence}</span>
            </header>
            <p>{c.use}</p>
            <p class="credit-small">{c.copyright}</p>
            <p class="credit-small">{c.note}</p>
          </section>
        ))}
        <p class="credit-small">
          Further open-source components are used under the GPL, BSD, MIT or Apache 2.0 licences, or the SIL Open Font
          License for fonts; their full texts are in their source packages.
        </p>
      </div>
    </Drawer>
  );
}
