// Everything that lies above the shell, by its open flag.
import { aboutOpen, creditsOpen, eulaOpen, feedbackOpen, manualOpen, newsOpen, playersOpen } from '../../state/dialogs';
import { PlayersDrawer } from '../players/PlayersDrawer';
import { AboutDrawer } from './AboutDrawer';
import { CreditsDrawer } from './CreditsDrawer';
import { EulaDrawer } from './EulaDrawer';
import { FeedbackDrawer } from './FeedbackDrawer';
import { ManualViewer } from './ManualViewer';
import { NewsViewer } from './NewsViewer';

export function Dialogs() {
  return (
    <>
      {playersOpen.value && <PlayersDrawer />}
      {aboutOpen.value && <AboutDrawer />}
      {creditsOpen.value && <CreditsDrawer />}
      {eulaOpen.value && <EulaDrawer />}
      {newsOpen.value && <NewsViewer />}
      {manualOpen.value && <ManualViewer />}
      {feedbackOpen.value && <FeedbackDrawer />}
    </>
  );
}
