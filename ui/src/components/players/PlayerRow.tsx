// One player: a title bar with toggle, status pill and upload button, and when
// open its fields. The fields edit a buffer taken from the record once, so
// what the user typed stays while uploads and saves come and go.
import { useEffect, useId, useState } from 'preact/hooks';
import type { Player } from '../../commands/types';
import { translate } from '../../i18n/i18n';
import { deletePlayer, updatePlayer } from '../../state/players';
import { toast } from '../../state/toasts';
import {
  dropUploadState,
  ensureUploadState,
  IDLE_STATE,
  startUpload,
  uploadStates,
  type RowValues,
  type UploadState,
} from '../../state/uploads';
import { IconChevronRight } from '../common/icons';

function Pill({ state }: { state: UploadState }) {
  switch (state.phase) {
    case 'uploading': {
      const label = translate('players.uploading');
      return (
        <span class="pill uploading" role="status" aria-label={label} title={state.stage || label}>
          <span class="spinner" aria-hidden="true" />
        </span>
      );
    }
    case 'success':
      return <span class="pill success">{translate('players.uploaded')}</span>;
    case 'error':
      return <span class="pill error">{translate('players.error')}</span>;
    default:
      return <span class="pill idle">{translate('players.idle')}</span>;
  }
}

function UploadIcon() {
  return (
    <svg width="16" height="16" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" aria-hidden="true">
      <path d="M12 19V5M5 12l7-7 7 7" />
    </svg>
  );
}

export function PlayerRow({ player }: { player: Player }) {
  const [open, setOpen] = useState(player.ip === '');
  const [buffer, setBuffer] = useState<RowValues>(() => ({
    name: player.name,
    ip: player.ip,
    https: player.https,
    dwsUsername: player.dwsUsername,
    dwsPassword: player.dwsPassword,
  }));
  const ids = { name: useId(), ip: useId(), user: useId(), password: useId() };
  useEffect(() => void ensureUploadState(player.id), [player.id]);
  const state = uploadStates.value.get(player.id) ?? IDLE_STATE;
  const shownName = player.name || translate('players.fallbackName');
  const edit = (changes: Partial<RowValues>) => setBuffer((b) => ({ ...b, ...changes }));
  const hasInfo = [player.model, player.uniqueId, player.bootVersion, player.osVersion].some((v) => v !== '');

  const save = () => {
    const name = buffer.name.trim() || translate('players.fallbackName');
    updatePlayer(player.id, {
      name,
      ip: buffer.ip.trim(),
      https: buffer.https,
      dwsUsername: buffer.dwsUsername,
      dwsPassword: buffer.dwsPassword,
    });
    toast(translate('players.savedToast', { name }), 'success');
  };
  const remove = () => {
    dropUploadState(player.id);
    deletePlayer(player.id);
  };
  const text = (id: string, value: string, onInput: (v: string) => void, placeholder?: string) => (
    <input
      id={id}
      type="text"
      class="selectable"
      spellcheck={false}
      autocomplete="off"
      autocapitalize="off"
      placeholder={placeholder}
      value={value}
      onInput={(e) => onInput(e.currentTarget.value)}
    />
  );

  return (
    <article class={`player-row${open ? ' open' : ''}`} data-player={player.id}>
      <div class="player-title">
        <button type="button" class="player-toggle" aria-expanded={open} title={shownName} onClick={() => setOpen(!open)}>
          <IconChevronRight size={14} class="player-chevron" />
          <span class="player-name">{shownName}</span>
          <Pill state={state} />
        </button>
        <button
          type="button"
          class="button icon-button upload-button"
          title={translate('players.uploadTitle')}
          aria-label={translate('players.uploadAria', { name: shownName })}
          disabled={state.phase === 'uploading'}
          onClick={() => void startUpload(player, buffer)}
        >
          <UploadIcon />
        </button>
      </div>
      {open && (
        <div class="player-fields">
          <div class="field">
            <label class="field-label" for={ids.name}>
              {translate('players.name')}
            </label>
            {text(ids.name, buffer.name, (name) => edit({ name }), translate('players.namePlaceholder'))}
          </div>
          <div class="field-row">
            <div class="field">
              <label class="field-label" for={ids.ip}>
                {translate('players.ip')}
              </label>
              {text(ids.ip, buffer.ip, (ip) => edit({ ip }), translate('players.ipPlaceholder'))}
            </div>
            <div class="field">
              <span class="field-label">{translate('players.https')}</span>
              <label class="switch" title={translate('players.httpsHint')}>
                <input
                  type="checkbox"
                  role="switch"
                  aria-label={translate('players.https')}
                  checked={buffer.https}
                  onChange={(e) => edit({ https: e.currentTarget.checked })}
                />
                <span class="switch-track" aria-hidden="true" />
              </label>
            </div>
          </div>
          <div class="field-row">
            <div class="field">
              <label class="field-label" for={ids.user}>
                {translate('players.username')}
              </label>
              {text(ids.user, buffer.dwsUsername, (dwsUsername) => edit({ dwsUsername }), translate('players.usernamePlaceholder'))}
            </div>
            <div class="field">
              <label class="field-label" for={ids.password}>
                {translate('players.password')}
              </label>
              <input
                id={ids.password}
                type="password"
                autocomplete="off"
                value={buffer.dwsPassword}
                onInput={(e) => edit({ dwsPassword: e.currentTarget.value })}
              />
            </div>
          </div>
          {state.phase === 'error' && state.error !== '' ? (
            <p class="player-message error selectable">{state.error}</p>
          ) : state.phase === 'uploading' && state.message !== '' ? (
            <p class="player-message">{state.message}</p>
          ) : null}
          {hasInfo && (
            <dl class="device-info selectable">
              <dt>{translate('players.model')}</dt>
              <dd>{player.model || '—'}</dd>
              <dt>{translate('players.uniqueId')}</dt>
              <dd>{player.uniqueId || '—'}</dd>
              <dt>{translate('players.bootVersion')}</dt>
              <dd>{player.bootVersion || '—'}</dd>
              <dt>{translate('players.osVersion')}</dt>
              <dd>{player.osVersion || '—'}</dd>
            </dl>
          )}
          <div class="player-actions">
            <button type="button" class="button primary" onClick={save}>
              {translate('players.save')}
            </button>
            <button type="button" class="button danger" onClick={remove}>
              {translate('players.delete')}
            </button>
          </div>
        </div>
      )}
    </article>
  );
}
