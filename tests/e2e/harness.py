"""End-to-end harness: drives the real application window through WebKitWebDriver.

Every test gets its own HOME, so the application's files and its single-instance
lock never meet another test's. Run under an X server (the test command uses
xvfb-run).
"""
import ctypes
import ctypes.util
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import unittest
import urllib.error
import urllib.request

APP = os.environ.get("QS_APP", os.path.join(os.path.dirname(__file__), "..", "..", "build", "quorvanta-signage"))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebDriverError(Exception):
    pass


class Session:
    """A W3C WebDriver session on the application itself."""

    def __init__(self, home, extra_env=None, args=("--automation",)):
        self.port = free_port()
        env = dict(os.environ, HOME=home)
        env.pop("XDG_CONFIG_HOME", None)
        env.update(extra_env or {})
        # WebKitWebDriver starts the application with its own environment.
        self.driver = subprocess.Popen(
            ["WebKitWebDriver", f"--port={self.port}", "--host=local"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 15
        while True:
            try:
                self._call("GET", "/status")
                break
            except Exception:
                if time.time() > deadline:
                    raise
                time.sleep(0.05)
        caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {
            "binary": os.path.abspath(APP), "args": list(args)}}}}
        self.launched_at = time.time()  # the driver starts the application now
        self.id = self._call("POST", "/session", caps)["sessionId"]

    def _call(self, method, path, body=None, timeout=60):
        data = None if body is None else json.dumps(body).encode()
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=timeout) as r:
                return json.loads(r.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise WebDriverError(e.read().decode(errors="replace")) from None

    def cmd(self, method, path, body=None, timeout=60):
        return self._call(method, f"/session/{self.id}{path}", body, timeout)

    def execute(self, script, *args):
        return self.cmd("POST", "/execute/sync", {"script": script, "args": list(args)})

    def execute_async(self, script, *args):
        """`script` ends by calling the last argument with its result."""
        return self.cmd("POST", "/execute/async", {"script": script, "args": list(args)})

    def invoke(self, name, args=None):
        """Calls a core command from the page: ("ok", value) or ("err", text)."""
        return tuple(self.execute_async(
            "const done = arguments[2];"
            "window.__qs.invoke(arguments[0], arguments[1]).then(v => done(['ok', v]), e => done(['err', e]));",
            name, args or {}))

    def find(self, css):
        """The WebDriver reference of the first element matching `css`."""
        found = self.cmd("POST", "/element", {"using": "css selector", "value": css})
        return next(iter(found.values()))

    def click(self, css):
        """A real click on the element's centre, as a user's pointer gives it."""
        self.cmd("POST", f"/element/{self.find(css)}/click", {})

    def pointer(self, *steps):
        """Performs real pointer actions; an element origin is given as {"css": ...}."""
        out = []
        for st in steps:
            st = dict(st)
            if isinstance(st.get("origin"), dict):
                st["origin"] = {"element-6066-11e4-a52e-4f735466cecf": self.find(st["origin"]["css"])}
            out.append(st)
        self.cmd("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse",
                                                   "parameters": {"pointerType": "mouse"}, "actions": out}]})
        self.cmd("DELETE", "/actions")

    def drag(self, css, dx_from_centre, dy_from_centre, travel_x, travel_y, duration=200):
        """Presses at an offset from an element's centre, moves by the travel, releases."""
        self.pointer({"type": "pointerMove", "origin": {"css": css}, "x": dx_from_centre, "y": dy_from_centre},
                     {"type": "pointerDown", "button": 0},
                     {"type": "pointerMove", "origin": "pointer", "x": travel_x, "y": travel_y, "duration": duration},
                     {"type": "pointerUp", "button": 0})

    def type_into(self, css, text):
        """Replaces a field's text as typed, then presses Enter (which commits it). The text
        is selected first rather than cleared: WebDriver's clear fires a change of its own."""
        ref = self.find(css)
        self.execute("arguments[0].focus(); arguments[0].select();", {"element-6066-11e4-a52e-4f735466cecf": ref})
        keys = "\ue017" if text == "" else text  # Delete, for an empty field
        self.cmd("POST", f"/element/{ref}/value", {"text": keys + "\ue007"})

    def key(self, value):
        self.cmd("POST", "/actions", {"actions": [{"type": "key", "id": "kb", "actions": [
            {"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]}]})

    def click_text(self, css, text, timeout=15):
        """Clicks the element matching `css` whose text is `text`, once it exists."""
        self.wait_for("return [...document.querySelectorAll(arguments[0])].some(e => e.textContent.trim() === arguments[1])",
                      timeout, css, text)
        ref = self.execute("return [...document.querySelectorAll(arguments[0])].find(e => e.textContent.trim() === arguments[1])",
                           css, text)
        self.cmd("POST", f"/element/{next(iter(ref.values()))}/click", {})

    def screenshot(self, path):
        import base64
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.cmd("GET", "/screenshot")))

    def wait_for(self, script, timeout=15, *args):
        deadline = time.time() + timeout
        while True:
            value = self.execute(script, *args)
            if value:
                return value
            if time.time() > deadline:
                raise AssertionError(f"timed out waiting for: {script}")
            time.sleep(0.05)

    def close(self):
        try:
            self._call("DELETE", f"/session/{self.id}", timeout=20)
        except Exception:
            pass
        self.driver.terminate()
        try:
            self.driver.wait(10)
        except subprocess.TimeoutExpired:
            self.driver.kill()


class AppTestCase(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="qs-e2e-")
        self.addCleanup(shutil.rmtree, self.home, True)

    def session(self, **kw):
        s = Session(self.home, **kw)
        self.addCleanup(s.close)
        return s

    @property
    def config_dir(self):
        return os.path.join(self.home, ".config", "Orbelwerks", "Quorvanta", "Signage")

    def settings_path(self):
        return os.path.join(self.config_dir, "settings.json")

    def read_settings(self):
        try:
            with open(self.settings_path()) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    def wait_for_settings(self, predicate, timeout=20):
        """Waits until settings.json, as the core wrote it, satisfies `predicate`."""
        deadline = time.time() + timeout
        while True:
            doc = self.read_settings()
            if doc is not None and predicate(doc):
                return doc
            if time.time() > deadline:
                raise AssertionError(f"settings.json never matched; last: {doc}")
            time.sleep(0.1)

    def write_settings(self, text):
        os.makedirs(self.config_dir, exist_ok=True)
        with open(self.settings_path(), "w") as f:
            f.write(text)

    def start_app(self, args=(), env=None):
        e = dict(os.environ, HOME=self.home)
        e.pop("XDG_CONFIG_HOME", None)
        e.update(env or {})
        p = subprocess.Popen([APP, *args], env=e, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        def stop():
            if p.poll() is None:
                p.kill()
            p.communicate()
        self.addCleanup(stop)
        return p


# Kept for the life of the process: Xlib holds on to the handler once it is set.
_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_IGNORE_X_ERRORS = _X_ERROR_HANDLER(lambda display, event: 0)


class X11:
    """Just enough Xlib (through ctypes) to find the window and ask it to close
    the way a window manager's close button does."""

    def __init__(self):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        self.x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # A busy virtual display can turn a connection away for a moment: ask again, generously.
        deadline = time.time() + 20
        while not (dpy := self.x.XOpenDisplay(None)):
            if time.time() > deadline:
                raise RuntimeError("no X display")
            time.sleep(0.2)
        self.dpy = dpy
        # A window can vanish between listing and asking for its name (another test's
        # program ending): Xlib's default handler would end this whole process for that.
        self.x.XSetErrorHandler.argtypes = [_X_ERROR_HANDLER]
        self.x.XSetErrorHandler(_IGNORE_X_ERRORS)

    def __del__(self):
        if getattr(self, "dpy", None):
            self.x.XCloseDisplay(self.dpy)
            self.dpy = None

    def windows_named(self, name):
        root = self.x.XDefaultRootWindow(self.dpy)
        r, p = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        n = ctypes.c_uint()
        self.x.XQueryTree(self.dpy, root, ctypes.byref(r), ctypes.byref(p), ctypes.byref(children), ctypes.byref(n))
        found = []
        for i in range(n.value):
            title = ctypes.c_char_p()
            if self.x.XFetchName(self.dpy, children[i], ctypes.byref(title)) and title.value == name.encode():
                found.append(children[i])
        return found

    def is_viewable(self, win):
        attrs = (ctypes.c_char * 256)()
        self.x.XGetWindowAttributes(self.dpy, win, attrs)
        # Offset of map_state in XWindowAttributes on LP64 systems.
        map_state = ctypes.c_int.from_buffer(attrs, 92).value
        return map_state == 2  # IsViewable

    def request_close(self, win):
        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_char * 64)]
        ev = ClientMessage()
        ev.type = 33  # ClientMessage
        ev.window = win
        ev.message_type = self.x.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        ev.format = 32
        ev.data[0] = self.x.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
        ev.data[1] = 0  # CurrentTime
        self.x.XSendEvent(self.dpy, win, 0, 0, ctypes.byref(ev))
        self.x.XFlush(self.dpy)
