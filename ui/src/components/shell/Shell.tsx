// The designer's frame: top bar, toolbar over canvas | splitter | inspector,
// bottom bar; drawers, dialogs and toasts lie above it.
import { useEffect } from 'preact/hooks';
import { CanvasArea } from '../canvas/CanvasArea';
import { Inspector } from '../inspector/Inspector';
import { Toolbar } from '../toolbar/Toolbar';
import { Dialogs } from '../dialogs/Dialogs';
import { fetchAboutFacts } from '../../state/about';
import { BottomBar } from './BottomBar';
import { Splitter } from './Splitter';
import { Topbar } from './Topbar';

export function Shell() {
  useEffect(() => {
    // Lets start-up be measured from outside (the cold-start benchmark).
    performance.mark('shell-shown');
    fetchAboutFacts();
  }, []);
  return (
    <div class="shell">
      <Topbar />
      <main class="designer">
        <Toolbar />
        <div class="designer-row">
          <CanvasArea />
          <Splitter />
          <Inspector />
        </div>
      </main>
      <BottomBar />
      <Dialogs />
    </div>
  );
}
