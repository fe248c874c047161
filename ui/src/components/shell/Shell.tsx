// The designer's frame: top bar, toolbar over canvas | splitter | inspector,
// bottom bar; drawers, dialogs and toasts lie above it.
import { CanvasArea } from '../canvas/CanvasArea';
import { Inspector } from '../inspector/Inspector';
import { Toolbar } from '../toolbar/Toolbar';
import { BottomBar } from './BottomBar';
import { Splitter } from './Splitter';
import { Topbar } from './Topbar';

export function Shell() {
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
      <div class="overlays" />
    </div>
  );
}
