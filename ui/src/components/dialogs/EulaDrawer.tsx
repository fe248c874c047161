import { locale } from '../../i18n/i18n';
import type { Locale } from '../../i18n/locales';
import { aboutOpen, eulaOpen } from '../../state/dialogs';
import { Drawer } from '../common/Drawer';
import { de } from './eula/de';
import { en } from './eula/en';
import { es } from './eula/es';
import { fr } from './eula/fr';
import { it } from './eula/it';
import { nl } from './eula/nl';
import { pt } from './eula/pt';
import type { Eula } from './eula/types';

const TEXTS: Record<Locale, Eula> = { en, de, es, fr, it, nl, pt };

const close = () => {
  eulaOpen.value = false;
  aboutOpen.value = true;
};

export function EulaDrawer() {
  const t = TEXTS[locale.value];
  return (
    <Drawer title="EULA" width="min(420px, 94vw)" slideFrom={380} backdrop={0.45} onClose={close}>
      <article class="eula selectable">
        {t.intro.map((p, i) => (
          <p key={`i${i}`}>{p}</p>
        ))}
        {t.sections.map((s) => (
          <section key={s.title}>
            <h3>{s.title}</h3>
            {s.paragraphs.map((p, i) => (
              <p key={i}>{p}</p>
            ))}
          </section>
        ))}
        <p class="eula-copyright">{t.copyright}</p>
      </article>
    </Drawer>
  );
}
