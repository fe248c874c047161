// One typed wrapper per core command the page uses. A failed command rejects
// with the core's error text, which the page shows as it is.
import { invoke, listen, type Unlisten } from '../bridge';
import type {
  Design,
  FeedbackPayload,
  FrameCheckResult,
  LoadedProject,
  Player,
  PlayerDeviceInfo,
  Resolution,
  RssPreviewResult,
  SettingsDocument,
  UpdateStatus,
  UploadProgressEvent,
} from './types';

export const showMainWindow = () => invoke<null>('show_main_window');
export const appVersion = () => invoke<string>('app_version');
export const machineSerial = () => invoke<string>('machine_serial');

export const loadSettings = () => invoke<SettingsDocument>('load_settings');
export const saveSettings = (settings: SettingsDocument) => invoke<null>('save_settings', { settings });
export const loadResolutions = () => invoke<Resolution[]>('load_resolutions');
export const loadFrequencies = () => invoke<string[]>('load_frequencies');
export const loadMaxVideoPlayer = () => invoke<number>('load_max_video_player');

/** Null when the user cancels the dialog. */
export const loadProject = () => invoke<LoadedProject | null>('load_project');
export const loadProjectFrom = (path: string) => invoke<LoadedProject>('load_project_from', { path });
/** The chosen path, or null when the user cancels the dialog. */
export const saveProject = (design: Design) => invoke<string | null>('save_project', { design });
export const saveProjectTo = (design: Design, path: string) => invoke<null>('save_project_to', { design, path });

export const pickBackgroundImage = () => invoke<string | null>('pick_background_image');
export const pickOverlayImage = () => invoke<string | null>('pick_overlay_image');

export const checkFrameEmbeddable = (url: string) => invoke<FrameCheckResult>('check_frame_embeddable', { url });
export const previewRssFeed = (feedUrl: string) => invoke<RssPreviewResult>('preview_rss_feed', { feedUrl });
export const uploadToPlayer = (design: Design, player: Player) =>
  invoke<PlayerDeviceInfo>('upload_to_player', { design, player });
export const probeUrl = (url: string) => invoke<boolean>('probe_url', { url });
export const openUrl = (url: string) => invoke<null>('open_url', { url });
export const sendFeedback = (payload: FeedbackPayload) => invoke<null>('send_feedback', { payload });
export const checkUpdate = () => invoke<UpdateStatus>('check_update');
export const runUpdate = (url: string, sha256: string) => invoke<null>('run_update', { url, sha256 });

export const onUploadProgress = (cb: (e: UploadProgressEvent) => void): Unlisten =>
  listen<UploadProgressEvent>('upload:progress', cb);

/** The maker's web site and news page (empty when the service settings lack them). */
export const makerAddresses = () => invoke<{ website: string; news: string }>('maker_addresses');
