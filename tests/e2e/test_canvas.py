"""Canvas and inspector in the real window, driven with real pointer and key input."""
import json
import os
import subprocess
import unittest
import zipfile

from harness import APP, AppTestCase

SHELL = "return !!document.querySelector('#designer-toolbar') && !document.querySelector('.splash')"
RECTS = """return Object.fromEntries([...document.querySelectorAll('.designer-rect')].map(e =>
    [e.dataset.label, [e.style.left, e.style.top, e.style.width, e.style.height].map(parseFloat)]))"""


class Canvas(AppTestCase):
    def start(self, **kw):
        s = self.session(**kw)
        s.wait_for(SHELL, 30)
        return s

    def add(self, s, label):
        s.click("[aria-controls=add-menu]")
        s.click_text("#add-menu [role=menuitem]", label)

    def rects(self, s):
        return s.execute(RECTS)

    def select(self, s, value_prefix):
        """Chooses the target picker's entry whose value starts with the prefix."""
        ref = s.execute("return [...document.querySelectorAll('.target-picker option')]"
                        ".find(o => o.value.startsWith(arguments[0]))", value_prefix)
        s.cmd("POST", f"/element/{next(iter(ref.values()))}/click", {})

    def test_adding_places_objects_in_a_cascade(self):
        s = self.start()
        for label in ["Add HTML", "Add HTML", "Add HTML", "Add RSS"]:
            self.add(s, label)
        self.assertEqual(self.rects(s), {
            "html1": [720, 405, 480, 270], "html2": [744, 429, 480, 270],
            "html3": [768, 453, 480, 270], "rss1": [792, 477, 480, 270]})
        self.assertEqual(s.execute("return document.querySelector('.target-picker').selectedOptions[0].textContent"),
                         "RSS Widget — rss1")
        self.assertEqual(s.execute("return document.querySelector('[data-label=rss1]').getAttribute('aria-pressed')"),
                         "true")
        s.key("\ue00c")  # Escape clears the selection
        s.wait_for("return document.querySelector('.target-picker').value === ''")

    def test_dragging_and_resizing_stay_on_the_canvas(self):
        s = self.start()
        self.add(s, "Add HTML")
        s.drag("[data-label=html1]", 0, 0, 700, 20)
        x, y, w, h = self.rects(s)["html1"]
        self.assertEqual((x, w, h), (1440, 480, 270), "stops with its right edge on the canvas edge")
        self.assertGreater(y, 405)
        # nw handle far past the opposite corner: 20 × 20, the bottom right corner stays.
        s.drag("[data-label=html1] .handle-nw", 0, 0, 400, 300)
        self.assertEqual(self.rects(s)["html1"], [1900, y + 250, 20, 20])
        # Grow it back from se, then pull the w handle past the left edge.
        s.drag("[data-label=html1] .handle-se", 0, 0, -10, 10)
        self.add(s, "Add HTML")
        s.drag("[data-label=html2] .handle-w", 0, 0, -360, 0)
        self.assertEqual(self.rects(s)["html2"], [0, 429, 744 + 480, 270])
        # The inspector follows the gesture.
        self.assertEqual(s.execute("return document.querySelector('input[name=x]').value"), "0")

    def test_locked_video_window_resizes_by_its_ratio(self):
        s = self.start()
        self.add(s, "Add Video")
        s.click_text("[data-name=aspectRatio] button", "16:9")
        self.assertEqual(self.rects(s)["video1"], [576, 324, 768, 432])
        s.drag("[data-label=video1] .handle-n", 0, 0, 0, -40)
        x, y, w, h = self.rects(s)["video1"]
        self.assertEqual(x, 576, "n keeps the left edge")
        self.assertEqual(y + h, 756, "and the bottom edge")
        self.assertGreater(h, 432)
        self.assertEqual(w, round(h * 16 / 9))
        s.drag("[data-label=video1] .handle-nw", 0, 0, 40, 0)
        x2, y2, w2, h2 = self.rects(s)["video1"]
        self.assertEqual((x2 + w2, y2 + h2), (x + w, 756), "nw keeps the bottom and right edges")
        self.assertLess(w2, w)
        self.assertEqual(h2, round(w2 * 9 / 16))

    def test_layout_modes_decide_what_is_in_front(self):
        s = self.start()
        self.add(s, "Add HTML")
        self.add(s, "Add Video")
        front = "const r = document.querySelector('[data-label=html1]').getBoundingClientRect();" \
                "return document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2).closest('.designer-rect').dataset.label"
        self.assertEqual(s.execute(front), "video1")
        self.add(s, "Overlay")
        self.assertEqual(s.execute(front), "Overlay")
        s.click("[aria-controls=add-menu]")
        self.assertEqual(s.execute("return [...document.querySelectorAll('#add-menu [role=menuitem]')].map(e => "
                                   "[e.textContent, e.getAttribute('aria-disabled'), e.title])")[:2],
                         [["Background", None, ""], ["Overlay", "true", "Overlay is already active"]])
        s.key("\ue00c")
        self.select(s, "overlay")
        s.click_text(".remove-button", "Remove Overlay")
        self.assertEqual(s.execute(front), "video1")
        # In overlay mode widgets lie in front of video windows.
        self.add(s, "Overlay")
        s.drag("[data-label=Overlay]", 0, 0, 0, -200)
        self.assertEqual(s.execute(front), "html1")

    def test_add_video_is_disabled_at_the_limit(self):
        s = self.start()
        self.add(s, "Add Video")
        self.add(s, "Add Video")
        s.click("[aria-controls=add-menu]")
        entry = "return [...document.querySelectorAll('#add-menu [role=menuitem]')].slice(-1).map(e => " \
                "[e.textContent, e.getAttribute('aria-disabled'), e.title])[0]"
        self.assertEqual(s.execute(entry), ["Add Video (max 2)", "true", "Maximum of 2 video windows"])
        s.click_text("#add-menu [role=menuitem]", "Add Video (max 2)")  # does nothing
        self.assertEqual(sorted(self.rects(s)), ["video1", "video2"])
        s.key("\ue00c")
        s.click_text(".remove-button", "Remove Video Widget")
        s.click("[aria-controls=add-menu]")
        self.assertEqual(s.execute(entry), ["Add Video", None, ""])

    def test_typed_numbers_are_rounded_and_limited(self):
        s = self.start()
        self.add(s, "Add RSS")
        cases = [("x", "10.6", "11"), ("x", "99999", "1440"), ("x", "", "0"), ("width", "5", "20"),
                 ("width", "-40", "20"), ("interval", "0", "1"), ("interval", "7.5", "8"),
                 ("margin", "-7", "-1"), ("margin", "", "0")]
        for name, typed, shown in cases:
            s.type_into(f"input[name={name}]", typed)
            try:
                s.wait_for("return document.querySelector(`input[name=${arguments[0]}]`).value === arguments[1]",
                           10, name, shown)
            except AssertionError:
                self.fail(f"typing {typed!r} into {name} shows "
                          f"{s.execute('return document.querySelector(`input[name=${arguments[0]}]`).value', name)!r}, "
                          f"not {shown!r}")
        self.assertEqual(self.rects(s)["rss1"][:3], [0, 405, 20])
        # A picture location brings its margin along.
        s.click_text("[data-name=picture-1] button", "None")
        self.assertEqual(s.execute("return document.querySelector('input[name=margin]').value"), "-1")
        s.click_text("[data-name=picture-2] button", "Top")
        self.assertEqual(s.execute("return document.querySelector('input[name=margin]').value"), "0")

    def test_a_new_resolution_on_a_portrait_design_rescales_every_object(self):
        s = self.start()
        self.add(s, "Add HTML")
        self.add(s, "Add Video")
        s.key("\ue00c")
        s.click_text("[data-name=orientation] button", "Verticalflip 90°")
        self.assertEqual(self.rects(s), {"html1": [405, 720, 270, 480], "video1": [324, 576, 432, 768]})
        ref = s.execute("return [...document.querySelectorAll('select[name=resolution] option')]"
                        ".find(o => o.value === '3840x2160')")
        s.cmd("POST", f"/element/{next(iter(ref.values()))}/click", {})
        s.wait_for("return document.querySelector('.stage').style.width === '2160px'")
        self.assertEqual(self.rects(s), {"html1": [810, 1440, 540, 960], "video1": [648, 1152, 864, 1536]})
        self.assertEqual(s.execute("return document.querySelector('.stage').style.height"), "3840px")

    def test_a_design_built_in_the_window_compiles_like_one_written_by_hand(self):
        project = os.path.join(self.home, "Lobby.sig")
        answers = os.path.join(self.home, "answers.txt")
        with open(answers, "w") as f:
            f.write(project + "\n")
        s = self.start(extra_env={"QS_TEST_DIALOG_ANSWERS": answers})
        self.add(s, "Add HTML")
        s.type_into("input[name=url]", "https://example.com/menu")
        self.add(s, "Add RSS")
        s.type_into("input[name=feedUrl]", "https://example.com/feed.xml")
        s.click_text("[data-name=picture-2] button", "Left")
        s.click_text("[data-name=titleSize] button", "L")
        self.add(s, "Add Video")
        s.type_into("input[name=sourceUrl]", "https://example.com/live.m3u8")
        self.add(s, "Background")
        s.click("[aria-controls=file-menu]")
        s.click_text("#file-menu [role=menuitem]", "Save As")
        s.wait_for("return document.querySelector('.design-name').textContent === 'Lobby'")
        with zipfile.ZipFile(project) as z:
            saved = json.loads(z.read("design.json"))
        w1, w2 = saved["widgets"]
        by_hand = {
            "id": saved["id"], "name": "Lobby", "targetWidth": 1920, "targetHeight": 1080,
            "rotationDirection": "90", "frameRate": "60p",
            "background": {"kind": "color", "color": "#000000", "imagePath": "", "mode": 3, "htmlUrl": ""},
            "overlay": {"kind": "image", "imagePath": "", "htmlUrl": "", "x": 720, "y": 405, "width": 480, "height": 270},
            "layoutMode": "background",
            "widgets": [
                {"id": w1["id"], "kind": "html", "x": 720, "y": 405, "width": 480, "height": 270,
                 "url": "https://example.com/menu"},
                {"id": w2["id"], "kind": "rss", "x": 744, "y": 429, "width": 480, "height": 270,
                 "url": "https://example.com/feed.xml", "pictureLocation": "left", "bottomMarginPx": -1,
                 "titleFontSize": "large"},
            ],
            "videos": [{"id": saved["videos"][0]["id"], "x": 576, "y": 324, "width": 768, "height": 432,
                        "sourceUrl": "https://example.com/live.m3u8"}],
        }
        env = dict(os.environ, HOME=self.home)
        env.pop("XDG_CONFIG_HOME", None)

        def compile_(design):
            r = subprocess.run([APP, "invoke", "compile_design", json.dumps({"design": design})],
                               env=env, capture_output=True, text=True, timeout=60)
            self.assertEqual(r.returncode, 0, r.stderr)
            return json.loads(r.stdout)

        program = compile_(saved)
        self.assertIn("https://example.com/live.m3u8", program)
        self.assertEqual(program, compile_(by_hand))


if __name__ == "__main__":
    unittest.main()
