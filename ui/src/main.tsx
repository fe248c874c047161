import { render } from 'preact';
import './theme/fonts.css';
import './theme/themes.css';
import './style.css';
import './actions/file';
import './actions/add';
import { runShortcut } from './actions/registry';
import { Shell } from './components/shell/Shell';
import { Splash } from './components/shell/Splash';
import { Toasts } from './components/toasts/Toasts';
import { openTopbarList } from './components/shell/Topbar';
import { openToolbarMenu } from './components/toolbar/Toolbar';
import { deselect } from './state/selection';
import { applyStoredChoices, shellReady, splashShown, startUp } from './startup/startup';

declare global {
  interface Window {
    __qsFirstFrame?: Readonly<Record<string, string>>;
  }
}

function App() {
  return (
    <>
      {shellReady.value && <Shell />}
      {splashShown.value && <Splash />}
      <Toasts />
    </>
  );
}

// Window-wide behaviour of a desktop application rather than a web page.
document.addEventListener('contextmenu', (e) => e.preventDefault());
document.addEventListener('dragstart', (e) => {
  if (e.target instanceof HTMLImageElement) e.preventDefault();
});
document.addEventListener('keydown', (e) => {
  if (!shellReady.value) return;
  if (e.key === 'Escape') {
    // Escape closes an open list first; otherwise it clears the selection.
    if (openToolbarMenu.value !== null || openTopbarList.value !== null) {
      openToolbarMenu.value = null;
      openTopbarList.value = null;
    } else deselect();
  } else runShortcut(e);
});

// A module script can run before the stylesheet that follows it has loaded;
// the first-frame record and the start-up wait for it (a local file, a few
// milliseconds), so neither reads styles that are not there yet.
function stylesheetsLoaded(): Promise<void> {
  const pending = [...document.querySelectorAll<HTMLLinkElement>('link[rel="stylesheet"]')].filter((l) => !l.sheet);
  return Promise.all(
    pending.map(
      (link) =>
        new Promise<void>((resolve) => {
          link.addEventListener('load', () => resolve(), { once: true });
          link.addEventListener('error', () => resolve(), { once: true });
        }),
    ),
  ).then(() => undefined);
}

// What the first frame shows, before any answer of the core can change it: the
// appearance that the pre-paint and the stored choices gave. Kept for checks.
function recordFirstFrame() {
  const root = document.documentElement;
  const style = getComputedStyle(root);
  window.__qsFirstFrame = Object.freeze({
    theme: root.dataset.theme ?? '',
    mode: root.dataset.mode ?? '',
    lang: root.lang,
    background: style.backgroundColor,
    color: style.color,
    tagline: document.querySelector('.splash-tagline')?.textContent ?? '',
  });
}

applyStoredChoices();
render(<App />, document.getElementById('app')!);
void stylesheetsLoaded().then(() => {
  recordFirstFrame();
  return startUp();
});
