import { translate } from '../../i18n/i18n';
import { playersOpen } from '../../state/dialogs';
import { addPlayer, players } from '../../state/players';
import { Drawer } from '../common/Drawer';
import { PlayerRow } from './PlayerRow';

const close = () => (playersOpen.value = false);

export function PlayersDrawer() {
  const list = players.value;
  return (
    <Drawer
      title={translate('players.title')}
      width="min(420px, 92vw)"
      slideFrom={480}
      backdrop={0.45}
      onClose={close}
      className="players-drawer"
      footer={
        <button type="button" class="button add-player" onClick={() => addPlayer(translate('players.defaultName'))}>
          {translate('players.addPlayer')}
        </button>
      }
    >
      {list.length === 0 ? (
        <p class="empty-list">{translate('players.noPlayersYet')}</p>
      ) : (
        list.map((p) => <PlayerRow key={p.id} player={p} />)
      )}
    </Drawer>
  );
}
