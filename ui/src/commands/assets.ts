/**
 * The address under which the web view shows a file of the backgrounds
 * directory (the only directory the shell admits for display).
 */
export function assetUrl(path: string): string {
  return 'asset://localhost' + encodeURI(path).replace(/#/g, '%23').replace(/\?/g, '%3F');
}
