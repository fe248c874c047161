// The top bar: product mark, appearance controls and the application menu.
// Its three lists exclude each other; a press outside the bar closes them.
import { signal } from '@preact/signals';
import { useRef } from 'preact/hooks';
import { locale, setLocale, translate } from '../../i18n/i18n';
import { LOCALE_NAMES, LOCALES } from '../../i18n/locales';
import { mode, setTheme, theme, toggleMode } from '../../theme/appearance';
import { THEMES, themeLabel } from '../../theme/themes';
import { aboutOpen, feedbackOpen, manualOpen, newsOpen } from '../../state/dialogs';
import { requestAppearanceWrite } from '../../state/settings';
import {
  IconBook,
  IconChevronDown,
  IconDots,
  IconGlobe,
  IconInfo,
  IconMessage,
  IconMoon,
  IconNews,
  IconSun,
} from '../common/icons';
import { Logo } from '../common/Logo';
import { MenuButton } from '../common/MenuButton';
import { MenuItem } from '../common/MenuList';
import { useDismiss } from '../common/useDismiss';

type TopbarList = 'theme' | 'language' | 'menu' | null;
export const openTopbarList = signal<TopbarList>(null);

export function Topbar() {
  const ref = useRef<HTMLElement>(null);
  const buttons = {
    theme: useRef<HTMLButtonElement>(null),
    language: useRef<HTMLButtonElement>(null),
    menu: useRef<HTMLButtonElement>(null),
  };
  const open = openTopbarList.value;
  const close = (refocus = false) => {
    const was = openTopbarList.value;
    openTopbarList.value = null;
    if (refocus && was) buttons[was].current?.focus();
  };
  const toggle = (which: Exclude<TopbarList, null>) => (openTopbarList.value = open === which ? null : which);
  useDismiss(ref, open !== null, () => close());

  const openDialog = (flag: typeof aboutOpen) => {
    close();
    flag.value = true;
  };

  return (
    <header id="hd-topbar" class="topbar" ref={ref}>
      <div class="brand">
        <Logo size={26} />
        <span class="brand-word">Signage</span>
      </div>
      <div class="topbar-controls">
        <MenuButton
          menuId="theme-list"
          menuLabel={themeLabel(theme.value)}
          open={open === 'theme'}
          onToggle={() => toggle('theme')}
          onClose={close}
          buttonRef={buttons.theme}
          className="top-button theme-button"
          align="end"
          face={
            <>
              <span class="swatch" data-swatch={theme.value} aria-hidden="true" />
              <span>{themeLabel(theme.value)}</span>
              <IconChevronDown size={14} class="chevron" />
            </>
          }
        >
          <div class="theme-grid">
            {THEMES.map((t) => (
              <MenuItem
                key={t}
                icon={<span class="swatch" data-swatch={t} />}
                label={themeLabel(t)}
                checked={t === theme.value}
                onSelect={() => {
                  setTheme(t);
                  requestAppearanceWrite();
                  close(true);
                }}
              />
            ))}
          </div>
        </MenuButton>
        <button
          type="button"
          class="top-button icon-only"
          aria-label={translate('topbar.toggleMode')}
          title={translate('topbar.toggleMode')}
          onClick={() => {
            toggleMode();
            requestAppearanceWrite();
            close();
          }}
        >
          {mode.value === 'dark' ? <IconMoon /> : <IconSun />}
        </button>
        <MenuButton
          menuId="language-list"
          menuLabel={translate('topbar.language')}
          open={open === 'language'}
          onToggle={() => toggle('language')}
          onClose={close}
          buttonRef={buttons.language}
          className="top-button"
          ariaLabel={translate('topbar.language')}
          align="end"
          face={
            <>
              <IconGlobe />
              <span>{LOCALE_NAMES[locale.value]}</span>
              <IconChevronDown size={14} class="chevron" />
            </>
          }
        >
          {LOCALES.map((id) => (
            <MenuItem
              key={id}
              label={LOCALE_NAMES[id]}
              checked={id === locale.value}
              onSelect={() => {
                setLocale(id);
                requestAppearanceWrite();
                close(true);
              }}
            />
          ))}
        </MenuButton>
        <MenuButton
          menuId="app-menu"
          menuLabel={translate('topbar.menu')}
          open={open === 'menu'}
          onToggle={() => toggle('menu')}
          onClose={close}
          buttonRef={buttons.menu}
          className="top-button icon-only"
          title={translate('topbar.menu')}
          ariaLabel={translate('topbar.menu')}
          align="end"
          face={<IconDots />}
        >
          <MenuItem icon={<IconInfo />} label={translate('topbar.about')} onSelect={() => openDialog(aboutOpen)} />
          <MenuItem icon={<IconNews />} label={translate('topbar.news')} onSelect={() => openDialog(newsOpen)} />
          <MenuItem
            icon={<IconBook />}
            label={translate('topbar.userManual')}
            onSelect={() => openDialog(manualOpen)}
          />
          <MenuItem
            icon={<IconMessage />}
            label={translate('topbar.feedback')}
            onSelect={() => openDialog(feedbackOpen)}
          />
        </MenuButton>
      </div>
    </header>
  );
}
