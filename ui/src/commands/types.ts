// Records exchanged with the core, in the JSON shape the core reads and writes.

export type BackgroundKind = 'color' | 'image' | 'html';
export type OverlayKind = 'image' | 'html';
export type LayoutMode = 'background' | 'overlay' | 'neither';
export type WidgetKind = 'html' | 'rss';
export type RssFontSize = 'extraSmall' | 'small' | 'medium' | 'large' | 'extraLarge';
export type RssPictureLocation = 'none' | 'left' | 'top' | 'right' | 'background';
export type AspectRatioLock = '4:3' | '16:9' | '21:9' | 'free';
export type RotationDirection = '90' | '270';

export interface Background {
  kind: BackgroundKind;
  color: string;
  imagePath: string;
  /** 0 Center, 1 Fit, 2 Fill, 3 Stretch. */
  mode: number;
  htmlUrl: string;
}

export interface Overlay {
  kind: OverlayKind;
  imagePath: string;
  htmlUrl: string;
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface Widget {
  id: string;
  kind: WidgetKind;
  x: number;
  y: number;
  width: number;
  height: number;
  url: string;
  previewContent: boolean;
  suppressPopups: boolean;
  autoReload: boolean;
  titleFontSize: RssFontSize;
  leadFontSize: RssFontSize;
  intervalSeconds: number;
  pictureLocation: RssPictureLocation;
  bottomMarginPx: number;
}

export interface VideoWindow {
  id: string;
  x: number;
  y: number;
  width: number;
  height: number;
  sourceUrl: string;
  volume: number;
  aspectRatio: AspectRatioLock;
  previewContent: boolean;
}

export interface Design {
  id: string;
  name: string;
  targetWidth: number;
  targetHeight: number;
  rotationDirection: RotationDirection;
  frameRate: string;
  background: Background;
  overlay: Overlay;
  layoutMode: LayoutMode;
  widgets: Widget[];
  videos: VideoWindow[];
}

export interface Player {
  id: string;
  name: string;
  ip: string;
  https: boolean;
  dwsUsername: string;
  dwsPassword: string;
  model: string;
  uniqueId: string;
  bootVersion: string;
  osVersion: string;
}

export interface PlayerDeviceInfo {
  model: string;
  uniqueId: string;
  bootVersion: string;
  osVersion: string;
}

export interface UploadProgressEvent {
  playerId: string;
  stage: string;
  message: string;
}

export interface Resolution {
  width: number;
  height: number;
}

export interface LoadedProject {
  /** Whatever the project file held: normalised by the page before use. */
  design: unknown;
  path: string;
}

export interface FrameCheckResult {
  blocked: boolean;
}

export interface RssPreviewItem {
  title: string;
  lead: string;
  image: string;
}

export interface RssPreviewResult {
  items: RssPreviewItem[];
  sourceName: string;
  sourceLogo: string;
}

export interface FeedbackAttachment {
  name: string;
  mime: string;
  data: string;
}

export interface FeedbackPayload {
  displayName: string;
  fromEmail: string;
  subject: string;
  htmlBody: string;
  attachments: FeedbackAttachment[];
}

export interface UpdateStatus {
  available: boolean;
  current: string;
  latest: string;
  url: string;
  sha256: string;
}

/** The settings document: an object whose unknown keys are kept as they are. */
export type SettingsDocument = Record<string, unknown>;
