/**
 * The name a project file gives its design: the last path component without
 * its extension, except that a leading full stop is part of the name
 * (".sig" stays ".sig", "Shop.final.sig" gives "Shop.final").
 */
export function baseName(path: string): string {
  const file = path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
  const dot = file.lastIndexOf('.');
  return dot > 0 ? file.slice(0, dot) : file;
}
