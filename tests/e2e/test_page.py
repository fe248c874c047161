"""The designer page in the real window: start-up, appearance across restarts,
the File menu with answered dialogs, and start-up when settings are unusable."""
import json
import os
import re
import unittest

from harness import AppTestCase

UI = os.path.join(os.path.dirname(__file__), "..", "..", "ui", "src", "i18n")


def text_of(locale, group, key):
    """A text of the page's translation tables, read from their source."""
    with open(os.path.join(UI, f"{locale}.ts"), encoding="utf-8") as f:
        src = f.read()
    block = re.search(r"\n  %s: \{(.*?)\n  \}," % group, src, re.S).group(1)
    return re.search(r"\n    %s: '((?:[^'\\]|\\.)*)'" % key, block).group(1).replace("\\'", "'")


def is_grey(css_colour):
    """True for a computed colour without chroma, whichever space WebKit reports it in."""
    nums = [float(n) for n in re.findall(r"-?[\d.]+(?:e-?\d+)?", css_colour)]
    if css_colour.startswith(("lab(", "oklab(")):
        return abs(nums[1]) < 0.01 and abs(nums[2]) < 0.01
    if css_colour.startswith(("lch(", "oklch(")):
        return nums[1] < 0.01
    return nums[0] == nums[1] == nums[2]


SHELL = "return !!document.querySelector('#designer-toolbar') && !document.querySelector('.splash')"
MENU_ITEMS = "return [...document.querySelectorAll('#file-menu [role=menuitem]')].map(e => " \
             "[e.textContent.trim(), e.getAttribute('aria-disabled') === 'true', e.title])"


class Page(AppTestCase):
    def start(self, **kw):
        s = self.session(**kw)
        s.wait_for(SHELL, 30)
        return s

    def appearance(self, s):
        return s.execute("const r = document.documentElement; return [r.dataset.theme, r.dataset.mode, r.lang]")

    def file_menu(self, s):
        s.click("#designer-toolbar [aria-controls=file-menu]")
        s.wait_for("return !!document.querySelector('#file-menu')")
        return s.execute(MENU_ITEMS)

    def test_first_start_shows_a_new_project_in_the_defaults(self):
        s = self.start()
        self.assertEqual(s.execute("return document.title"), "Signage")
        self.assertEqual(s.execute("return document.querySelector('.design-name').textContent"), "New Project")
        self.assertEqual(self.appearance(s), ["illetes", "dark", "en"])
        self.assertEqual(s.execute("return document.querySelector('.inspector').getBoundingClientRect().width"), 320)
        self.assertEqual(self.file_menu(s), [
            ["New", False, "Remove every widget and video window from the canvas"],
            ["Load", False, ""],
            ["Save", True, 'Nothing loaded to save — use "Save As"'],
            ["Save As", False, ""],
        ])
        # Escape closes the menu and gives the focus back to its button.
        s.cmd("POST", "/actions", {"actions": [{"type": "key", "id": "kb", "actions": [
            {"type": "keyDown", "value": "\ue00c"}, {"type": "keyUp", "value": "\ue00c"}]}]})
        s.wait_for("return !document.querySelector('#file-menu')")
        self.assertEqual(s.execute("return document.activeElement.getAttribute('aria-controls')"), "file-menu")

    def test_appearance_is_remembered_and_painted_from_the_first_frame(self):
        s = self.start()
        s.click(".theme-button")
        s.click_text("#theme-list [role=menuitemradio]", "Soller")
        s.click("[aria-label='Toggle dark/light mode']")
        s.click("[aria-label='Language']")
        s.click_text("#language-list [role=menuitemradio]", "Deutsch")
        # The inspector keeps its width through a drag of the splitter, within its limits.
        s.cmd("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse", "actions": [
            {"type": "pointerMove", "origin": {"element-6066-11e4-a52e-4f735466cecf": s.find(".splitter")}, "x": 0, "y": 0},
            {"type": "pointerDown", "button": 0},
            {"type": "pointerMove", "origin": "pointer", "x": -500, "y": 0, "duration": 100},
            {"type": "pointerUp", "button": 0}]}]})
        self.assertEqual(s.execute("return document.querySelector('.inspector').getBoundingClientRect().width"), 560)
        self.wait_for_settings(lambda d: d.get("theme") == "soller" and d.get("mode") == "light"
                               and d.get("language") == "de" and d.get("inspectorWidth") == 560)
        shown = s.execute("return getComputedStyle(document.documentElement).backgroundColor")
        s.close()

        s = self.start()
        first = s.execute("return window.__qsFirstFrame")
        self.assertEqual([first["theme"], first["mode"], first["lang"]], ["soller", "light", "de"])
        self.assertEqual(first["background"], shown)
        self.assertEqual(first["tagline"], text_of("de", "splash", "tagline"))
        self.assertEqual(s.execute("return document.querySelector('.design-name').textContent"),
                         text_of("de", "design", "newProjectName"))
        self.assertEqual(s.execute("return document.querySelector('.inspector').getBoundingClientRect().width"), 560)
        # Soller is the grey theme: its surfaces carry no colour at all.
        self.assertTrue(is_grey(shown), shown)

    def test_save_as_then_restart_offers_load_last(self):
        project = os.path.join(self.home, "Shop.sig")
        answers = os.path.join(self.home, "answers.txt")
        with open(answers, "w") as f:
            f.write(project + "\n")
        s = self.start(extra_env={"QS_TEST_DIALOG_ANSWERS": answers})
        self.file_menu(s)
        s.click_text("#file-menu [role=menuitem]", "Save As")
        s.wait_for("return [...document.querySelectorAll('.toast')].some(t => t.textContent === arguments[0])",
                   15, f"Saved {project}")
        self.assertEqual(s.execute("return document.querySelector('.design-name').textContent"), "Shop")
        self.assertIn(["Save", False, project], self.file_menu(s))
        self.wait_for_settings(lambda d: d.get("projectFilePath") == project)
        s.close()

        s = self.start()
        self.assertEqual(s.execute("return document.querySelector('.design-name').textContent"), "New Project")
        items = self.file_menu(s)
        self.assertEqual([i[0] for i in items], ["New", "Load", "Load Shop", "Save", "Save As"])
        self.assertTrue(items[3][1], "Save stays disabled until a project is loaded")
        s.click_text("#file-menu [role=menuitem]", "Load Shop")
        s.wait_for("return document.querySelector('.design-name').textContent === 'Shop'")
        s.wait_for("return [...document.querySelectorAll('.toast')].some(t => t.textContent === 'Loaded Shop')")
        self.assertIn(["Save", False, project], self.file_menu(s))

    def test_corrupt_settings_start_with_the_defaults(self):
        self.write_settings('{"theme": "soller", ')
        s = self.start()
        self.assertEqual(self.appearance(s), ["illetes", "dark", "en"])
        self.assertEqual(s.execute("return document.querySelector('.design-name').textContent"), "New Project")

    def test_failing_load_settings_still_shows_the_designer(self):
        self.write_settings(json.dumps({"theme": "soller", "language": "de", "inspectorWidth": 400}))
        s = self.start(extra_env={"QS_TEST_FAIL_COMMANDS": "load_settings"})
        self.assertEqual(self.appearance(s), ["illetes", "dark", "en"])
        self.assertEqual(s.execute("return document.querySelector('.inspector').getBoundingClientRect().width"), 320)
        self.assertEqual(s.execute("return document.querySelector('#app-version').textContent"), "35.1028")


if __name__ == "__main__":
    unittest.main()
