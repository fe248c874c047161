"""Takes screenshots of the real window for a look by eye (not a test).

    dbus-run-session -- sh -c 'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null;
        xvfb-run -a -s "-screen 0 1920x1080x24" python3 tests/e2e/screenshots.py [OUT_DIR]'

(The players list is saved through the secret service: without an unlocked
keyring in the session, saving it waits for one.)

Each shot is named size-theme-mode-language[-what].png.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from harness import Session


def grab(size, path):
    """The window as the X server shows it (it sits at the top left: no window manager here)."""
    subprocess.run(["import", "-window", "root", "-crop", f"{size[0]}x{size[1]}+0+0", "+repage", path], check=True)

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".artifacts", "screens")
SHOTS = [
    ((1280, 800), "illetes", "dark", "en"),
    ((1280, 800), "illetes", "light", "en"),
    ((1920, 1080), "soller", "light", "de"),
    ((1920, 1080), "andratx", "dark", "fr"),
    ((1280, 800), "alcudia", "light", "pt"),
    ((1280, 800), "dragonera", "dark", "es"),
]


def add(s, nth):
    s.click("[aria-controls=add-menu]")
    s.execute("document.querySelectorAll('#add-menu [role=menuitem]')[arguments[0]].click()", nth)


def design(s):
    """A small layout: a video window, two HTML widgets and an RSS widget, the RSS one selected."""
    add(s, 0)  # Background
    add(s, 4)  # video
    s.type_into("input[name=x]", "1060")
    s.type_into("input[name=y]", "560")
    s.type_into("input[name=sourceUrl]", "https://example.com/live/stream.m3u8")
    add(s, 2)  # HTML
    s.type_into("input[name=x]", "60")
    s.type_into("input[name=y]", "60")
    s.type_into("input[name=url]", "https://example.com/menu")
    add(s, 2)
    s.type_into("input[name=x]", "60")
    s.type_into("input[name=y]", "400")
    add(s, 3)  # RSS
    s.type_into("input[name=x]", "700")
    s.type_into("input[name=y]", "100")


def dialogs(s, name):
    """The players drawer with one player, then each dialog of the menu."""
    s.click("#designer-toolbar [aria-pressed]")
    s.click(".add-player")
    s.type_into(".player-row .player-fields .field:first-child input", "Lobby screen")
    s.type_into(".player-row .field-row:nth-of-type(2) input[type=text]", "192.168.1.40")
    time.sleep(0.4)
    grab(SIZE[0], os.path.join(OUT, f"{name}-players.png"))
    s.key("\ue00c")
    for i, what in enumerate(["about", "news", "manual", "feedback"]):
        s.click("[aria-controls=app-menu]")
        s.execute("document.querySelectorAll('#app-menu [role=menuitem]')[arguments[0]].click()", i)
        time.sleep(1.2)
        grab(SIZE[0], os.path.join(OUT, f"{name}-{what}.png"))
        s.key("\ue00c")
        time.sleep(0.3)


SIZE = [(1280, 800)]


def shoot(size, theme, mode, language):
    SIZE[0] = size
    home = tempfile.mkdtemp(prefix="qs-shots-")
    cfg = os.path.join(home, ".config", "Orbelwerks", "Quorvanta", "Signage")
    os.makedirs(cfg)
    with open(os.path.join(cfg, "settings.json"), "w") as f:
        json.dump({"theme": theme, "mode": mode, "language": language}, f)
    with open(os.path.join(cfg, "window-state.json"), "w") as f:
        json.dump({"main": {"width": size[0], "height": size[1], "x": 0, "y": 0}}, f)
    s = Session(home)
    try:
        s.wait_for("return !!document.querySelector('#designer-toolbar') && !document.querySelector('.splash')", 30)
        name = f"{size[0]}x{size[1]}-{theme}-{mode}-{language}"
        time.sleep(0.5)
        grab(SIZE[0], os.path.join(OUT, f"{name}.png"))
        s.click("#designer-toolbar [aria-controls=file-menu]")
        time.sleep(0.3)
        grab(SIZE[0], os.path.join(OUT, f"{name}-file-menu.png"))
        s.click("#file-menu [role=menuitem]")  # New: shows its toast
        s.click(".theme-button")
        time.sleep(0.4)
        grab(SIZE[0], os.path.join(OUT, f"{name}-themes.png"))
        s.key("\ue00c")
        design(s)
        time.sleep(0.4)
        grab(SIZE[0], os.path.join(OUT, f"{name}-design.png"))
        dialogs(s, name)
    finally:
        s.close()
        shutil.rmtree(home, True)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for shot in SHOTS:
        shoot(*shot)
    print(OUT)
