"""File dialogs in the real window: the native dialog, and the automation-mode
answers that let tests drive it."""
import os
import time
import unittest

from harness import AppTestCase, X11

DESIGN = {"id": "d-1", "name": "Shop", "background": {"kind": "color", "color": "#336699"}}
PNG = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                    "1f15c4890000000d49444154789c63f8cfc0f01f0005000201a0e2cf8d0000000049454e44ae426082")


class Dialogs(AppTestCase):
    def answers(self, *lines):
        path = os.path.join(self.home, "dialog-answers.txt")
        with open(path, "w") as f:
            f.write("".join(line + "\n" for line in lines))
        return path

    def test_project_round_trip_and_picker_through_answered_dialogs(self):
        project = os.path.join(self.home, "shop.sig")
        image = os.path.join(self.home, "Photo.PNG")
        with open(image, "wb") as f:
            f.write(PNG)
        s = self.session(extra_env={"QS_TEST_DIALOG_ANSWERS": self.answers(project, project, "cancel", image)})
        s.wait_for("return !!window.__qs")
        self.assertEqual(s.invoke("save_project", {"design": DESIGN}), ("ok", project))
        self.assertTrue(os.path.getsize(project) > 0)
        status, loaded = s.invoke("load_project")
        self.assertEqual(status, "ok")
        self.assertEqual(list(loaded), ["design", "path"])
        self.assertEqual(loaded["path"], project)
        self.assertEqual(loaded["design"]["background"]["color"], "#336699")
        self.assertEqual(s.invoke("load_project"), ("ok", None))  # cancelled
        status, copy = s.invoke("pick_background_image")
        self.assertEqual(status, "ok")
        bg = os.path.join(self.home, ".config/Orbelwerks/Quorvanta/Signage/backgrounds")
        self.assertEqual(os.path.dirname(copy), bg)
        with open(copy, "rb") as f:
            self.assertEqual(f.read(), PNG)
        # The page can show the prepared copy.
        self.assertEqual(s.execute_async("""
            const done = arguments[1]; const img = new Image();
            img.onload = () => done('loaded'); img.onerror = () => done('refused');
            img.src = 'asset://localhost' + encodeURI(arguments[0]);""", copy), "loaded")

    def test_the_native_dialog_opens_and_closing_it_cancels(self):
        s = self.session()
        s.wait_for("return document.visibilityState === 'visible'")
        s.execute("window.__answer = null; window.__qs.invoke('save_project', {design: arguments[0]})"
                  ".then(v => window.__answer = ['ok', v], e => window.__answer = ['err', e]);", DESIGN)
        x = X11()
        deadline = time.time() + 20
        while not (dialogs := [w for w in x.windows_named("Save") if x.is_viewable(w)]):
            self.assertLess(time.time(), deadline, "the save dialog never appeared")
            time.sleep(0.05)
        x.request_close(dialogs[0])
        self.assertEqual(s.wait_for("return window.__answer"), ["ok", None])


if __name__ == "__main__":
    unittest.main()
