// The players list. Every change is written to the settings document at once;
// passwords travel with the records and the core keeps them out of the file.
import { signal } from '@preact/signals';
import type { Player } from '../commands/types';
import { newId } from './ids';
import { writeSettings } from './settings';

export const players = signal<readonly Player[]>([]);

const text = (v: unknown): string => (typeof v === 'string' ? v : '');

/** The list a settings document's `players` gives; anything but an array gives none. */
export function playersFromSettings(value: unknown): Player[] {
  if (!Array.isArray(value)) return [];
  return value.map((entry) => {
    const p = (typeof entry === 'object' && entry !== null ? entry : {}) as Record<string, unknown>;
    return {
      id: p.id as string,
      name: text(p.name),
      ip: text(p.ip),
      https: typeof p.https === 'boolean' ? p.https : false,
      dwsUsername: p.dwsUsername === undefined || p.dwsUsername === null ? 'admin' : text(p.dwsUsername),
      dwsPassword: text(p.dwsPassword),
      model: text(p.model),
      uniqueId: text(p.uniqueId),
      bootVersion: text(p.bootVersion),
      osVersion: text(p.osVersion),
    };
  });
}

function persist(next: readonly Player[]): void {
  players.value = next;
  void writeSettings({ players: next.map((p) => ({ ...p })) });
}

export function addPlayer(defaultName: string): Player {
  const p: Player = {
    id: newId('player-'),
    name: defaultName,
    ip: '',
    https: false,
    dwsUsername: 'admin',
    dwsPassword: '',
    model: '',
    uniqueId: '',
    bootVersion: '',
    osVersion: '',
  };
  persist([...players.value, p]);
  return p;
}

export function updatePlayer(id: string, changes: Partial<Omit<Player, 'id'>>): void {
  persist(players.value.map((p) => (p.id === id ? { ...p, ...changes } : p)));
}

export function deletePlayer(id: string): void {
  persist(players.value.filter((p) => p.id !== id));
}
