import { render } from 'preact';
import { signal } from '@preact/signals';
import '@fontsource-variable/inter';
import { invoke } from './bridge';
import './style.css';

// Asking for the window comes first and must not wait for a frame: a hidden
// web view may never run animation-frame callbacks.
void invoke('show_main_window').catch(() => {
  /* the start-up watchdog is the guard if this fails */
});

const version = signal<string>('');
invoke<string>('app_version').then((v) => (version.value = v)).catch(() => {});

function App() {
  return (
    <main class="splash">
      <h1>Quorvanta Signage</h1>
      <p id="app-version">{version.value}</p>
    </main>
  );
}

render(<App />, document.getElementById('app')!);
