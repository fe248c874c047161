import { render } from 'preact';
import './theme/fonts.css';
import './theme/themes.css';
import './style.css';
import './actions/file';
import { runShortcut } from './actions/registry';
import { Shell } from './components/shell/Shell';
import { Splash } from './components/shell/Splash';
import { Toasts } from './components/toasts/Toasts';
import { deselect } from './state/selection';
import { shellReady, splashShown, startUp } from './startup/startup';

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
  if (e.key === 'Escape' && !e.defaultPrevented) deselect();
  else runShortcut(e);
});

render(<App />, document.getElementById('app')!);
void startUp();
