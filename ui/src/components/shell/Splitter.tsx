// The bar between canvas and inspector. Dragging it left widens the inspector;
// the width follows the pointer's travel since the press, within the limits.
import type { TargetedKeyboardEvent, TargetedPointerEvent } from 'preact';
import { useRef } from 'preact/hooks';
import { translate } from '../../i18n/i18n';
import { draggedInspectorWidth, inspectorW, INSPECTOR_MAX_WIDTH, INSPECTOR_MIN_WIDTH } from '../../state/layout';
import { requestAppearanceWrite } from '../../state/settings';

export function Splitter() {
  const drag = useRef<{ pointerId: number; startX: number; startWidth: number } | null>(null);

  const onPointerDown = (e: TargetedPointerEvent<HTMLDivElement>) => {
    if (e.button !== 0) return;
    e.preventDefault();
    e.currentTarget.setPointerCapture(e.pointerId);
    drag.current = { pointerId: e.pointerId, startX: e.clientX, startWidth: inspectorW.value };
  };
  const onPointerMove = (e: TargetedPointerEvent<HTMLDivElement>) => {
    const d = drag.current;
    if (!d || d.pointerId !== e.pointerId) return;
    inspectorW.value = draggedInspectorWidth(d.startWidth, e.clientX - d.startX);
    requestAppearanceWrite();
  };
  const end = (e: TargetedPointerEvent<HTMLDivElement>) => {
    if (drag.current?.pointerId === e.pointerId) drag.current = null;
  };
  const onKeyDown = (e: TargetedKeyboardEvent<HTMLDivElement>) => {
    const step = e.shiftKey ? 40 : 10;
    if (e.key !== 'ArrowLeft' && e.key !== 'ArrowRight') return;
    e.preventDefault();
    inspectorW.value = draggedInspectorWidth(inspectorW.value, e.key === 'ArrowLeft' ? -step : step);
    requestAppearanceWrite();
  };

  return (
    <div
      class="splitter"
      role="separator"
      aria-orientation="vertical"
      aria-label={translate('canvas.resizeInspectorAria')}
      aria-valuemin={INSPECTOR_MIN_WIDTH}
      aria-valuemax={INSPECTOR_MAX_WIDTH}
      aria-valuenow={inspectorW.value}
      tabIndex={0}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={end}
      onPointerCancel={end}
      onKeyDown={onKeyDown}
    />
  );
}
