"""The Debian package, checked the way a distribution and a user meet it.

QS_DEB names the package (scripts/package.sh made it); every test reads it
unpacked with `dpkg -x` into a throw-away root, never installed on this machine.
The window tests need an X display (the test command runs them under xvfb-run).
"""
import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
import harness  # noqa: E402  (the end-to-end tests' WebDriver session and Xlib helpers)

DEB = os.environ.get("QS_DEB", os.path.join(SOURCE, "dist", "Quorvanta_Signage_Setup.deb"))
ID = "com.orbelwerks.quorvanta.signage"
NAME = "quorvanta-signage"
PNG_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)

_root = None


def setUpModule():
    global _root
    _root = tempfile.mkdtemp(prefix="qs-deb-root-")
    subprocess.run(["dpkg-deb", "-x", DEB, _root], check=True)


def tearDownModule():
    shutil.rmtree(_root, True)


def installed(path):
    return os.path.join(_root, path.lstrip("/"))


def run(*cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
        return re.search(r"^project\(quorvanta_signage VERSION ([0-9.]+)", f.read(), re.M).group(1)


def two_part(version):
    major, minor, patch = version.split(".")
    return f"{major}.{int(minor):02d}{int(patch):02d}"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    entry = {}
    with open(path) as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                entry[key] = value
    return entry


def rgba(path):
    """The PNG's pixels as RGBA bytes (through ImageMagick)."""
    return subprocess.run(["convert", path, "-depth", "8", "RGBA:-"], capture_output=True, check=True).stdout


def pixels_close(a, b, tolerance):
    """Same size, same coverage; colours may differ by `tolerance` where a pixel is visible."""
    if len(a) != len(b):
        return False
    for i in range(0, len(a), 4):
        if abs(a[i + 3] - b[i + 3]) > tolerance:
            return False
        if min(a[i + 3], b[i + 3]) > 8 and any(abs(a[i + k] - b[i + k]) > tolerance for k in range(3)):
            return False
    return True


class PackageContents(unittest.TestCase):
    def test_files_land_where_the_desktop_looks_for_them(self):
        files = {
            f"/usr/bin/{NAME}": 0o755,
            f"/usr/share/applications/{ID}.desktop": 0o644,
            f"/usr/share/metainfo/{ID}.metainfo.xml": 0o644,
            f"/usr/share/icons/hicolor/scalable/apps/{ID}.svg": 0o644,
            f"/usr/share/man/man1/{NAME}.1.gz": 0o644,
            f"/usr/share/doc/{NAME}/copyright": 0o644,
            f"/usr/share/doc/{NAME}/changelog.gz": 0o644,
        }
        for size in PNG_SIZES:
            files[f"/usr/share/icons/hicolor/{size}x{size}/apps/{ID}.png"] = 0o644
        for path, mode in files.items():
            with self.subTest(path=path):
                self.assertTrue(os.path.isfile(installed(path)), "missing")
                self.assertEqual(os.stat(installed(path)).st_mode & 0o777, mode)
        for size in PNG_SIZES:
            with self.subTest(size=size):
                self.assertEqual(png_size(installed(f"/usr/share/icons/hicolor/{size}x{size}/apps/{ID}.png")),
                                 (size, size))
        # Nothing else: no build or test leftovers.
        shipped = {"/" + os.path.relpath(os.path.join(d, f), _root) for d, _, fs in os.walk(_root) for f in fs}
        self.assertEqual(shipped, set(files))

    def test_program_is_stripped(self):
        sections = run("readelf", "-S", "-W", installed(f"/usr/bin/{NAME}"), check=True).stdout
        for section in (".debug_info", ".symtab", ".comment"):
            self.assertNotIn(section, sections)

    def test_desktop_entry_and_appstream_metadata_validate(self):
        desktop = installed(f"/usr/share/applications/{ID}.desktop")
        r = run("desktop-file-validate", desktop)
        self.assertEqual((r.returncode, r.stdout + r.stderr), (0, ""))
        r = run("appstreamcli", "validate", "--no-net", "--pedantic", installed(f"/usr/share/metainfo/{ID}.metainfo.xml"))
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertNotRegex(r.stdout, r"(?m)^[EW]:", "errors or warnings")

    def test_desktop_entry_names_what_the_package_ships(self):
        entry = desktop_entry(installed(f"/usr/share/applications/{ID}.desktop"))
        self.assertTrue(os.access(installed("/usr/bin/" + entry["Exec"].split()[0]), os.X_OK))
        self.assertEqual(entry["Icon"], ID)
        self.assertEqual(entry["StartupWMClass"], NAME)  # what the window sets (InstalledProgram checks it)
        self.assertIn("Graphics", entry["Categories"].split(";"))

    def test_copyright_names_every_component_packed_into_the_page(self):
        with open(installed(f"/usr/share/doc/{NAME}/copyright")) as f:
            text = f.read()
        patterns = [p for line in re.findall(r"(?m)^Files: (.*)$", text) for p in line.split()]
        with open(os.path.join(SOURCE, "ui", "package-lock.json")) as f:
            lock = json.load(f)
        shipped = [k for k, v in lock["packages"].items() if k.startswith("node_modules/") and not v.get("dev")]
        self.assertTrue(shipped)
        for module in shipped:
            with self.subTest(module=module):
                self.assertIn(f"ui/{module}/*", patterns)
        # Every licence named has its text or a pointer to Debian's copy.
        for name in set(re.findall(r"(?m)^License: (\S+)$", text)) - {"LicenseRef-Orbelwerks-EULA"}:
            with self.subTest(licence=name):
                self.assertRegex(text, rf"(?m)^License: {re.escape(name)}\n .")

    def test_depends_come_from_the_program_and_its_helpers(self):
        fields = run("dpkg-deb", "-f", DEB, "Depends", "Recommends", check=True).stdout
        depends = re.search(r"(?m)^Depends: (.*)$", fields).group(1)
        names = {d.split()[0] for d in depends.split(", ")}
        for needed in ("libwebkit2gtk-4.1-0", "libgtk-3-0", "libsecret-1-0", "libcurl4", "libc6",
                       "xdg-utils", "gstreamer1.0-plugins-base", "gstreamer1.0-plugins-good"):
            self.assertIn(needed, names)
        # Build and test tools stay out.
        for tool in ("cmake", "nodejs", "npm", "xvfb", "libgtest-dev", "webkit2gtk-driver", "gnome-keyring"):
            self.assertNotIn(tool, names)
        self.assertFalse([n for n in names if n.endswith("-dev")])


class Versions(unittest.TestCase):
    """One version everywhere: the project's, in the package, the program and the page."""

    def test_package_metadata_and_page_sources_carry_the_project_version(self):
        version = project_version()
        with open(os.path.join(SOURCE, "ui", "package.json")) as f:
            page = json.load(f)["version"]
        with open(os.path.join(SOURCE, "ui", "package-lock.json")) as f:
            lock = json.load(f)
        with open(installed(f"/usr/share/metainfo/{ID}.metainfo.xml")) as f:
            releases = re.findall(r'<release version="([^"]+)"', f.read())
        with gzip.open(installed(f"/usr/share/doc/{NAME}/changelog.gz"), "rt") as f:
            changelog = re.match(rf"{NAME} \(([^)]+)\)", f.readline()).group(1)
        deb = run("dpkg-deb", "-f", DEB, "Version", check=True).stdout.strip()
        self.assertEqual({"deb": deb, "ui/package.json": page, "ui/package-lock.json": lock["version"],
                          "lock root": lock["packages"][""]["version"], "metainfo": releases[0],
                          "changelog": changelog},
                         dict.fromkeys(["deb", "ui/package.json", "ui/package-lock.json", "lock root", "metainfo",
                                        "changelog"], version))

    def test_installed_program_answers_the_project_version(self):
        home = tempfile.mkdtemp(prefix="qs-deb-home-")
        self.addCleanup(shutil.rmtree, home, True)
        env = dict(os.environ, HOME=home)
        env.pop("XDG_CONFIG_HOME", None)
        r = run(installed(f"/usr/bin/{NAME}"), "invoke", "app_version", env=env, timeout=60)
        self.assertEqual((r.returncode, r.stdout), (0, json.dumps(two_part(project_version())) + "\n"), r.stderr)


class Icons(unittest.TestCase):
    def test_committed_pngs_are_renderings_of_the_drawings(self):
        # The program and the package carry the PNGs; a changed drawing must be re-rendered
        # (packaging/icons/render.sh), or menu, window and scalable icon disagree.
        icons = os.path.join(SOURCE, "packaging", "icons")
        with tempfile.TemporaryDirectory() as tmp:
            for size in PNG_SIZES:
                drawing = f"{ID}-16.svg" if size == 16 else f"{ID}.svg"
                fresh = os.path.join(tmp, f"{size}.png")
                subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), os.path.join(icons, drawing),
                                "-o", fresh], check=True)
                with self.subTest(size=size):
                    committed = os.path.join(icons, "hicolor", f"{size}x{size}", "apps", f"{ID}.png")
                    self.assertTrue(pixels_close(rgba(committed), rgba(fresh), 3), "run packaging/icons/render.sh")


class X11Properties(harness.X11):
    """The harness's Xlib access, plus reading a window's properties."""

    def __init__(self):
        super().__init__()
        import ctypes
        self.ctypes = ctypes
        self.x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        self.x.XFree.argtypes = [ctypes.c_void_p]

    def property(self, win, name):
        """(format, items): bytes for format 8, a list of integers for 32."""
        c = self.ctypes
        atom = self.x.XInternAtom(self.dpy, name.encode(), 0)
        actual_type, actual_format = c.c_ulong(), c.c_int()
        count, after, data = c.c_ulong(), c.c_ulong(), c.c_void_p()
        self.x.XGetWindowProperty(self.dpy, win, atom, 0, 1 << 24, 0, 0, c.byref(actual_type), c.byref(actual_format),
                                  c.byref(count), c.byref(after), c.byref(data))
        if not data.value:
            return actual_format.value, None
        try:
            if actual_format.value == 8:
                return 8, c.string_at(data.value, count.value)
            # Xlib hands 32-bit items as C longs.
            return 32, list((c.c_ulong * count.value).from_address(data.value))
        finally:
            self.x.XFree(data)


def icons_of(cardinals):
    """_NET_WM_ICON: width, height, then width*height ARGB pixels, repeated."""
    icons, i = {}, 0
    while i + 2 <= len(cardinals):
        w, h = cardinals[i], cardinals[i + 1]
        pixels = cardinals[i + 2:i + 2 + w * h]
        icons[(w, h)] = b"".join(bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255)) for p in pixels)
        i += 2 + w * h
    return icons


class InstalledProgram(harness.AppTestCase):
    """The unpacked program in its window (needs an X display)."""

    def wait_for_window(self, proc, timeout=60):
        x = X11Properties()
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.assertIsNone(proc.poll(), "the program ended")
            for win in x.windows_named("Signage"):
                if x.is_viewable(win):
                    return x, win
            time.sleep(0.2)
        self.fail("no window within the deadline")

    def test_window_carries_the_menu_entrys_class_and_icon(self):
        program = installed(f"/usr/bin/{NAME}")
        entry = desktop_entry(installed(f"/usr/share/applications/{ID}.desktop"))
        packaged = {size: rgba(installed(f"/usr/share/icons/hicolor/{size}x{size}/apps/{ID}.png"))
                    for size in (16, 32, 48, 64, 128, 256)}
        share = installed("/usr/share")
        cases = {
            # As installed: the icon theme (here the unpacked root's) has the icon.
            "from the icon theme": {"XDG_DATA_DIRS": f"{share}:/usr/local/share:/usr/share"},
            # As run from a build folder: no theme has it, the program's own copy stands in.
            "packed in the program": {"XDG_DATA_DIRS": "/usr/local/share:/usr/share"},
        }
        for label, env in cases.items():
            with self.subTest(label):
                home = tempfile.mkdtemp(prefix="qs-deb-home-")
                self.addCleanup(shutil.rmtree, home, True)
                e = dict(os.environ, HOME=home, **env)
                e.pop("XDG_CONFIG_HOME", None)
                proc = subprocess.Popen([program], env=e, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    x, win = self.wait_for_window(proc)
                    _, wm_class = x.property(win, "WM_CLASS")
                    self.assertEqual(wm_class.split(b"\0")[:2], [entry["StartupWMClass"].encode()] * 2)
                    _, cardinals = x.property(win, "_NET_WM_ICON")
                    self.assertIsNotNone(cardinals, "the window has no icon")
                    icons = icons_of(cardinals)
                    self.assertEqual(sorted(icons), [(size, size) for size in packaged])
                    for size, pixels in packaged.items():
                        self.assertTrue(pixels_close(icons[(size, size)], pixels, 3), f"{size} px: not the menu's icon")
                finally:
                    proc.kill()
                    proc.wait(30)

    def test_page_inside_the_program_carries_the_programs_version(self):
        # With app_version failing the page keeps the version it was built with.
        harness.APP = installed(f"/usr/bin/{NAME}")
        s = self.session(extra_env={"QS_TEST_FAIL_COMMANDS": "app_version"})
        shown = s.wait_for("return document.querySelector('#app-version')?.textContent", 60)
        env = dict(os.environ, HOME=self.home)
        answered = json.loads(run(harness.APP, "invoke", "app_version", env=env, check=True, timeout=60).stdout)
        self.assertEqual(shown, answered)


if __name__ == "__main__":
    unittest.main()
