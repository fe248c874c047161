"""Takes screenshots of the real window for a look by eye (not a test).

    xvfb-run -a -s "-screen 0 1920x1080x24" python3 tests/e2e/screenshots.py [OUT_DIR]

Each shot is named size-theme-mode-language[-what].png.
"""
import json
import os
import shutil
import sys
import tempfile
import time

from harness import Session

# WebDriver's screenshot can hang when WebKit paints without accelerated
# compositing (the program's choice on machines without a GPU, such as this
# virtual display): keep WebKit's default for the pictures.
os.environ.setdefault("WEBKIT_DISABLE_COMPOSITING_MODE", "0")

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


def shoot(size, theme, mode, language):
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
        s.screenshot(os.path.join(OUT, f"{name}.png"))
        s.click("#designer-toolbar [aria-controls=file-menu]")
        time.sleep(0.3)
        s.screenshot(os.path.join(OUT, f"{name}-file-menu.png"))
        s.click("#file-menu [role=menuitem]")  # New: shows its toast
        s.click(".theme-button")
        time.sleep(0.4)
        s.screenshot(os.path.join(OUT, f"{name}-themes.png"))
        s.key("\ue00c")
        design(s)
        time.sleep(0.4)
        s.screenshot(os.path.join(OUT, f"{name}-design.png"))
    finally:
        s.close()
        shutil.rmtree(home, True)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for shot in SHOTS:
        shoot(*shot)
    print(OUT)
