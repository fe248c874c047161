import { describe, expect, it } from 'vitest';
import { decisionPath, videoRoute, type VideoRoute } from './videoRoute';

describe('video route', () => {
  it.each<[string, VideoRoute]>([
    ['', 'none'],
    ['rtsp://camera.local/stream1', 'none'],
    ['RTSP://camera.local/live.mp4', 'none'],
    ['rtsps://camera.local/stream', 'mpegts'],
    ['https://cdn.example.com/live/index.m3u8', 'hls'],
    ['https://cdn.example.com/live/INDEX.M3U8?token=a.mp4', 'hls'],
    ['https://cdn.example.com/live/index.m3u8#t=5', 'hls'],
    ['http://host/clip.mp4', 'direct'],
    ['http://host/clip.WebM?x=1', 'direct'],
    ['http://host/clip.ogg', 'direct'],
    ['http://host/clip.ogv', 'mpegts'],
    ['http://host/clip.mp4/', 'mpegts'],
    // The query is not part of the path, so it cannot pick the route.
    ['http://host/stream?format=.m3u8', 'mpegts'],
    ['http://10.0.0.5:8080/live', 'mpegts'],
    ['udp://@239.0.0.1:1234', 'mpegts'],
    ['clip.MP4', 'direct'],
    ['videos/clip.mp4?v=2', 'direct'],
    ['playlist.m3u8#start', 'hls'],
    ['stream?file=a.mp4', 'mpegts'],
    ['stream#a.m3u8', 'mpegts'],
  ])('%j plays as %s', (source, route) => {
    expect(videoRoute(source)).toBe(route);
  });
});

describe('decision path', () => {
  it.each([
    ['HTTPS://Host.Example/Live/Feed.M3U8?Q=1#F', '/live/feed.m3u8'],
    ['http://host', '/'],
    ['Clip.MP4?a=b#c', 'clip.mp4'],
    // Cut at "?" first, so a "#" inside the query goes with it.
    ['clip.mp4?a=#b', 'clip.mp4'],
    ['clip#x?y', 'clip'],
    ['no separators', 'no separators'],
  ])('%j → %j', (source, path) => {
    expect(decisionPath(source)).toBe(path);
  });
});
