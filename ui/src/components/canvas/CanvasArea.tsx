// The picture of the target screen, scaled to fit the space beside the inspector.
import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import { design } from '../../state/design';
import { canvasScale } from '../../state/geometry';
import { canvasZoom } from '../../state/layout';
import { Stage } from './Stage';

export function CanvasArea() {
  const ref = useRef<HTMLDivElement>(null);
  const [area, setArea] = useState({ w: 0, h: 0 });

  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    const measure = () => {
      const cs = getComputedStyle(el);
      const w = el.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight);
      const h = el.clientHeight - parseFloat(cs.paddingTop) - parseFloat(cs.paddingBottom);
      setArea({ w: Math.max(0, w), h: Math.max(0, h) });
    };
    measure();
    const ro = new ResizeObserver(measure);
    ro.observe(el);
    return () => ro.disconnect();
  }, []);

  const { targetWidth, targetHeight } = design.value;
  const s = canvasScale(area.w, area.h, targetWidth, targetHeight);
  useLayoutEffect(() => {
    canvasZoom.value = s;
  }, [s]);

  return (
    <div class="canvas-area" ref={ref}>
      {s > 0 && (
        <div class="canvas-frame" style={{ width: `${targetWidth * s}px`, height: `${targetHeight * s}px` }}>
          <Stage scale={s} />
        </div>
      )}
    </div>
  );
}
