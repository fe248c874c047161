// What the stage shows: labels and stacking, derived from the design.
import { computed } from '@preact/signals';
import type { Design, LayoutMode } from '../commands/types';
import { design } from './design';

/** video1, video2 by list position; html1, rss1, html2 by position among widgets of the same kind. */
export function rectLabels(d: Design): Map<string, string> {
  const labels = new Map<string, string>();
  const counts = { html: 0, rss: 0 };
  for (const w of d.widgets) labels.set(w.id, `${w.kind}${++counts[w.kind]}`);
  d.videos.forEach((v, i) => labels.set(v.id, `video${i + 1}`));
  return labels;
}

/** The labels of the current design, derived once per change for the stage and the inspector. */
export const labels = computed(() => rectLabels(design.value));

export type StageGroup = 'widget' | 'video' | 'overlay';

/** Video windows lie in front of widgets except in overlay mode; the selected object is one step higher. */
export function zIndexOf(mode: LayoutMode, group: StageGroup, selected: boolean): number {
  const base =
    group === 'overlay' ? 20 : mode === 'overlay' ? (group === 'widget' ? 10 : 1) : group === 'widget' ? 1 : 10;
  return base + (selected ? 1 : 0);
}

export const RECT_COLOURS = { html: '#0ea5e9', rss: '#f59e0b', video: '#8b5cf6', overlay: '#22c55e' } as const;

/** The stage's own fill: the background colour only in background mode. */
export const stageFill = (d: Design): string => (d.layoutMode === 'background' ? d.background.color : '#000000');

/** The CSS object-fit of a background scaling mode (0 Center, 1 Fit, 2 Fill, anything else Stretch). */
export function objectFitOf(mode: number): 'none' | 'contain' | 'cover' | 'fill' {
  return mode === 0 ? 'none' : mode === 1 ? 'contain' : mode === 2 ? 'cover' : 'fill';
}
