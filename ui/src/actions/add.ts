// The Add menu's entries.
import { h } from 'preact';
import { translate } from '../i18n/i18n';
import { maxVideoPlayer } from '../state/config';
import { design } from '../state/design';
import { addBackground, addOverlay, addVideo, addWidget } from '../state/operations';
import { register } from './registry';

const atVideoLimit = () => design.value.videos.length >= maxVideoPlayer.value;

export const addBackgroundAction = register({
  id: 'add.background',
  label: () => translate('toolbar.addBackground'),
  disabled: () => design.value.layoutMode === 'background',
  title: () =>
    design.value.layoutMode === 'background' ? translate('toolbar.backgroundAlreadyActiveTitle') : undefined,
  icon: () => h('span', { class: 'menu-dot', style: { background: 'var(--fg-muted)' } }),
  perform: addBackground,
});

export const addOverlayAction = register({
  id: 'add.overlay',
  label: () => translate('toolbar.addOverlay'),
  disabled: () => design.value.layoutMode === 'overlay',
  title: () => (design.value.layoutMode === 'overlay' ? translate('toolbar.overlayAlreadyActiveTitle') : undefined),
  icon: () => h('span', { class: 'menu-dot', style: { background: '#22c55e' } }),
  perform: addOverlay,
});

export const addHtmlAction = register({
  id: 'add.html',
  label: () => translate('toolbar.addHtml'),
  icon: () => h('span', { class: 'menu-dot', style: { background: '#0ea5e9' } }),
  perform: () => void addWidget('html'),
});

export const addRssAction = register({
  id: 'add.rss',
  label: () => translate('toolbar.addRss'),
  icon: () => h('span', { class: 'menu-dot', style: { background: '#f59e0b' } }),
  perform: () => void addWidget('rss'),
});

export const addVideoAction = register({
  id: 'add.video',
  label: () =>
    atVideoLimit()
      ? `${translate('toolbar.addVideo')} ${translate('toolbar.maxVideoSuffix', { n: maxVideoPlayer.value })}`
      : translate('toolbar.addVideo'),
  disabled: atVideoLimit,
  title: () => (atVideoLimit() ? translate('toolbar.maxVideoTitle', { n: maxVideoPlayer.value }) : undefined),
  icon: () => h('span', { class: 'menu-dot', style: { background: '#8b5cf6' } }),
  perform: () => void addVideo(),
});

export const ADD_MODES = [addBackgroundAction, addOverlayAction];
export const ADD_OBJECTS = [addHtmlAction, addRssAction, addVideoAction];
