// Upload state per player, kept for as long as the page runs: closing the
// drawer destroys its rows, not their uploads. Several players upload at once;
// progress events are routed by player id.
import { signal } from '@preact/signals';
import { uploadToPlayer } from '../commands/commands';
import type { Player, UploadProgressEvent } from '../commands/types';
import { translate } from '../i18n/i18n';
import { designSnapshot } from './design';
import { players, updatePlayer } from './players';
import { toast } from './toasts';

export type UploadPhase = 'idle' | 'uploading' | 'success' | 'error';

export interface UploadState {
  phase: UploadPhase;
  stage: string;
  message: string;
  error: string;
}

export const IDLE_STATE: UploadState = { phase: 'idle', stage: 'starting', message: '', error: '' };

export const uploadStates = signal<ReadonlyMap<string, UploadState>>(new Map());

function set(id: string, state: UploadState): void {
  const next = new Map(uploadStates.value);
  next.set(id, state);
  uploadStates.value = next;
}

/** Made the first time a row for the player is drawn. */
export function ensureUploadState(id: string): UploadState {
  const s = uploadStates.peek().get(id);
  if (s) return s;
  set(id, IDLE_STATE);
  return IDLE_STATE;
}

export function dropUploadState(id: string): void {
  const next = new Map(uploadStates.value);
  next.delete(id);
  uploadStates.value = next;
}

/** Progress of an upload that is running; events of other players or of no upload are dropped. */
export function handleUploadProgress(e: UploadProgressEvent): void {
  const s = uploadStates.peek().get(e.playerId);
  if (!s || s.phase !== 'uploading') return;
  set(e.playerId, { ...s, stage: e.stage, message: e.message });
}

export interface RowValues {
  name: string;
  ip: string;
  https: boolean;
  dwsUsername: string;
  dwsPassword: string;
}

/** The record an upload sends: the fields as they stand, saved or not, with the saved device information. */
export function uploadRecord(saved: Player, row: RowValues): Player {
  return {
    id: saved.id,
    name: row.name.trim() || translate('players.fallbackName'),
    ip: row.ip.trim(),
    https: row.https,
    dwsUsername: row.dwsUsername,
    dwsPassword: row.dwsPassword,
    model: saved.model,
    uniqueId: saved.uniqueId,
    bootVersion: saved.bootVersion,
    osVersion: saved.osVersion,
  };
}

export async function startUpload(saved: Player, row: RowValues): Promise<void> {
  const record = uploadRecord(saved, row);
  const id = record.id;
  set(id, { phase: 'uploading', stage: 'starting', message: translate('upload.starting'), error: '' });
  try {
    const info = await uploadToPlayer(designSnapshot(), record);
    // A player deleted meanwhile keeps no state: its end changes no row.
    if (uploadStates.peek().has(id)) set(id, { phase: 'success', stage: 'done', message: translate('upload.complete'), error: '' });
    if (players.peek().some((p) => p.id === id))
      updatePlayer(id, {
        model: info.model,
        uniqueId: info.uniqueId,
        bootVersion: info.bootVersion,
        osVersion: info.osVersion,
      });
    toast(translate('players.uploadedToast', { name: record.name }), 'success');
  } catch (e) {
    const error = e instanceof Error ? e.message : String(e);
    if (uploadStates.peek().has(id)) set(id, { phase: 'error', stage: uploadStates.peek().get(id)!.stage, message: error, error });
    toast(translate('players.uploadFailedToast', { name: record.name, error }), 'error');
  }
}
