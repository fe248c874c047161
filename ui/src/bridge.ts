// The page's side of the command bridge. The shell injects `window.__qs` before
// any page script runs; outside the app (unit tests, a plain browser) a stand-in
// can be installed with `setBridge`.

export type Unlisten = () => void;

export interface Bridge {
  invoke(cmd: string, args: Record<string, unknown>): Promise<unknown>;
  listen(event: string, cb: (payload: unknown) => void): Unlisten;
}

declare global {
  interface Window {
    __qs?: Bridge;
  }
}

let override: Bridge | undefined;

export function setBridge(b: Bridge | undefined): void {
  override = b;
}

function bridge(): Bridge {
  const b = override ?? window.__qs;
  if (!b) throw 'the application bridge is not available';
  return b;
}

/** Calls a core command; rejects with the core's error text (a string). */
export function invoke<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  try {
    return bridge().invoke(cmd, args) as Promise<T>;
  } catch (e) {
    return Promise.reject(e);
  }
}

/** Subscribes to a core event; returns the function that ends the subscription. */
export function listen<T = unknown>(event: string, cb: (payload: T) => void): Unlisten {
  return bridge().listen(event, cb as (p: unknown) => void);
}
