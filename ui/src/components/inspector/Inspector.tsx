import { translate } from '../../i18n/i18n';
import { inspectorW } from '../../state/layout';

/** The panel right of the canvas; exactly `inspectorW` screen pixels wide. */
export function Inspector() {
  return (
    <aside class="inspector" style={{ width: `${inspectorW.value}px` }}>
      <div class="inspector-head">
        <select class="target-picker" aria-label={translate('inspector.projectSettings')}>
          <option value="">{translate('inspector.projectSettings')}</option>
        </select>
      </div>
      <div class="inspector-body" />
    </aside>
  );
}
