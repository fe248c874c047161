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

applyStoredChoices();
render(<App />, document.getElementById('app')!);
const started = startUp();

// What the first frame shows, before any answer of the core can change it: the
// appearance that the pre-paint and the stored choices gave. Kept for checks.
{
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
void started;
