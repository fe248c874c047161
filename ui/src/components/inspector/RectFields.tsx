// X and Y, then Width and Height (minimum 20), side by side.
import { translate } from '../../i18n/i18n';
import { MIN_SIZE, type Rect } from '../../state/geometry';
import { liveRect } from '../canvas/gestures';
import { NumberField, Row } from './fields';

export function RectFields(p: {
  /** The object's key on the stage, so the fields follow a drag as it happens. */
  stageKey: string;
  rect: Rect;
  read: () => Rect | undefined;
  setX: (v: number) => void;
  setY: (v: number) => void;
  setWidth: (v: number) => void;
  setHeight: (v: number) => void;
}) {
  const r = liveRect(p.stageKey).value ?? p.rect;
  return (
    <>
      <Row>
        <NumberField name="x" label={translate('inspector.x')} value={r.x} commit={p.setX} read={() => p.read()?.x} />
        <NumberField name="y" label={translate('inspector.y')} value={r.y} commit={p.setY} read={() => p.read()?.y} />
      </Row>
      <Row>
        <NumberField
          name="width"
          label={translate('inspector.width')}
          min={MIN_SIZE}
          value={r.width}
          commit={p.setWidth}
          read={() => p.read()?.width}
        />
        <NumberField
          name="height"
          label={translate('inspector.height')}
          min={MIN_SIZE}
          value={r.height}
          commit={p.setHeight}
          read={() => p.read()?.height}
        />
      </Row>
    </>
  );
}
