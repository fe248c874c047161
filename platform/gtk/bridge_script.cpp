/*
 * Builds the page-side bridge as one JavaScript expression. window.__qs.invoke posts each command,
 * stamped with the token, to the qs message handler. listen keeps a set of callbacks per event
 * name, and the native side reaches them by calling window.__qsDeliver with the event name and
 * JSON text.
 */
#include "bridge_script.hpp"

namespace qs::gtk {

std::string bridge_script(const std::string& token) {
  // The token is spliced between single quotes without escaping, so it must contain no quote or
  // backslash. Rejections from postMessage are rethrown as plain message strings.
  return R"JS((() => {
  const handler = window.webkit.messageHandlers.qs;
  const token = ')JS" + token + R"JS(';
  const listeners = new Map();
  const bridge = Object.freeze({
    invoke(cmd, args) {
      return handler.postMessage({ token, cmd: String(cmd), args: args === undefined ? {} : args }).catch((e) => {
        throw e && typeof e.message === 'string' ? e.message : String(e);
      });
    },
    listen(event, cb) {
      let set = listeners.get(event);
      if (!set) listeners.set(event, (set = new Set()));
      const entry = (p) => cb(p);
      set.add(entry);
      return () => { set.delete(entry); };
    },
  });
  Object.defineProperty(window, '__qs', { value: bridge });
  Object.defineProperty(window, '__qsDeliver', {
    value: (event, payloadText) => {
      const set = listeners.get(event);
      if (!set) return;
      const payload = JSON.parse(payloadText);
      for (const cb of [...set]) {
        try { cb(payload); } catch (e) { console.error(e); }
      }
    },
  });
})();)JS";
}

}  // namespace qs::gtk
