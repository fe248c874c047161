"""The window shell and the command bridge, in the real window."""
import hashlib
import json
import os
import socket
import subprocess
import threading
import time
import unittest

from harness import APP, AppTestCase, X11


class WindowAndBridge(AppTestCase):
    def test_window_appears_and_shows_version(self):
        s = self.session()
        s.wait_for("return document.getElementById('app-version')?.textContent === '35.1028'")
        # A hidden web view reports itself hidden: visible means the window was shown.
        s.wait_for("return document.visibilityState === 'visible'")
        self.assertEqual(s.execute("return document.title"), "Signage")
        x = X11()
        wins = x.windows_named("Signage")
        self.assertEqual(len(wins), 1)
        self.assertTrue(x.is_viewable(wins[0]))

    def test_command_errors_reach_the_page_as_text(self):
        s = self.session()
        s.wait_for("return !!window.__qs")
        self.assertEqual(s.invoke("open_url", {"url": "ftp://x"}), ("err", "only http(s) URLs are allowed"))
        self.assertEqual(s.invoke("no_such_command"), ("err", "unknown command `no_such_command`"))
        status, text = s.invoke("open_url", {})
        self.assertEqual(status, "err")
        self.assertIn("open_url", text)
        self.assertIn("url", text)
        self.assertEqual(s.invoke("app_version"), ("ok", "35.1028"))
        # A command that throws is an error, and the application lives on.
        status, text = s.invoke("test_throw")
        self.assertEqual(status, "err")
        self.assertIn("deliberate failure", text)
        self.assertEqual(s.invoke("app_version"), ("ok", "35.1028"))

    def test_background_commands_run_concurrently_with_events_in_order(self):
        s = self.session()
        s.wait_for("return !!window.__qs")
        result = s.execute_async("""
            const done = arguments[0];
            const seen = [];
            const un = window.__qs.listen('test:progress', p => seen.push(p.tag + ':' + p.index));
            const slow = window.__qs.invoke('test_background_echo', {args: {tag: 'slow', count: 5, delayMs: 150}})
              .then(r => { seen.push('slow:done'); return r; });
            const fast = window.__qs.invoke('test_background_echo', {args: {tag: 'fast', count: 40}})
              .then(r => { seen.push('fast:done'); return r; });
            Promise.all([slow, fast]).then(rs => { un(); done({seen, rs}); }, e => done({error: String(e)}));
        """)
        self.assertNotIn("error", result)
        seen = result["seen"]
        for tag, count in (("slow", 5), ("fast", 40)):
            mine = [e for e in seen if e.startswith(tag + ":")]
            self.assertEqual(mine, [f"{tag}:{i}" for i in range(count)] + [f"{tag}:done"])
        # The fast command finished while the slow one was still running.
        self.assertLess(seen.index("fast:done"), seen.index("slow:done"))
        self.assertEqual(result["rs"], [{"tag": "slow", "count": 5}, {"tag": "fast", "count": 40}])

    def test_backgrounds_directory_is_the_only_one_displayed(self):
        s = self.session()
        s.wait_for("return !!window.__qs")
        bg = os.path.join(self.home, ".config/Orbelwerks/Quorvanta/Signage/backgrounds")
        self.assertTrue(os.path.isdir(bg))
        png = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                            "1f15c4890000000d49444154789c63f8cfc0f01f0005000201a0e2cf8d0000000049454e44ae426082")
        os.makedirs(os.path.join(bg, "sub"))
        for p in (os.path.join(bg, "ok.png"), os.path.join(bg, "sub", "inner.png"), os.path.join(self.home, "out.png")):
            with open(p, "wb") as f:
                f.write(png)
        load = """
            const done = arguments[1];
            const img = new Image();
            img.onload = () => done('loaded');
            img.onerror = () => done('refused');
            img.src = 'asset://localhost' + encodeURI(arguments[0]);
        """
        self.assertEqual(s.execute_async(load, os.path.join(bg, "ok.png")), "loaded")
        self.assertEqual(s.execute_async(load, os.path.join(bg, "sub", "inner.png")), "refused")
        self.assertEqual(s.execute_async(load, os.path.join(bg, "..", "..", "..", "..", "..", "out.png")), "refused")
        self.assertEqual(s.execute_async(load, os.path.join(self.home, "out.png")), "refused")


class Lifecycle(AppTestCase):
    def test_watchdog_ends_a_process_whose_window_never_appears(self):
        p = self.start_app(["--automation"], {"QS_TEST_WATCHDOG_SECONDS": "2", "QS_TEST_START_URL": "about:blank"})
        out, err = p.communicate(timeout=30)
        self.assertEqual(p.returncode, 5)
        self.assertIn("Quorvanta Signage could not bring up its window within 2 seconds and will close.\n\n"
                      "Please start it again. If this keeps happening, check that the WebKitGTK web view "
                      "(libwebkit2gtk-4.1) is installed and working.\n", err)

    def test_watchdog_spares_a_window_shown_in_time(self):
        # Room for a loaded machine: the window may take seconds to appear, the watchdog waits far longer.
        limit = 20
        started = time.time()
        p = self.start_app(["--automation"], {"QS_TEST_WATCHDOG_SECONDS": str(limit)})
        x = X11()
        while not [w for w in x.windows_named("Signage") if x.is_viewable(w)]:
            self.assertIsNone(p.poll(), "the program ended before its window appeared")
            self.assertLess(time.time() - started, limit, "the window did not appear within the watchdog's limit")
            time.sleep(0.05)
        with self.assertRaises(subprocess.TimeoutExpired):
            p.wait(limit + 3 - (time.time() - started))
        p.kill()

    def test_closing_the_window_exits_zero_while_a_command_runs(self):
        page = ("data:text/html,<script>window.__qs.invoke('show_main_window');"
                "window.__qs.invoke('test_background_echo',{args:{count:1000,delayMs:50}});</script>")
        p = self.start_app(["--automation"], {"QS_TEST_START_URL": page})
        x = X11()
        deadline = time.time() + 20
        while not [w for w in x.windows_named("Signage") if x.is_viewable(w)]:
            self.assertLess(time.time(), deadline, "window never appeared")
            time.sleep(0.05)
        time.sleep(0.3)
        x.request_close(x.windows_named("Signage")[0])
        self.assertEqual(p.wait(10), 0)

    def test_second_start_hands_over_and_opens_no_window(self):
        s = self.session()
        s.wait_for("return document.visibilityState === 'visible'")
        x = X11()
        t0 = time.time()
        second = self.start_app()
        self.assertEqual(second.wait(15), 0)
        self.assertLess(time.time() - t0, 15)
        self.assertEqual(len(x.windows_named("Signage")), 1)
        self.assertEqual(s.invoke("app_version"), ("ok", "35.1028"))

    def instance_address(self):
        key = os.path.join(self.home, ".config", "Orbelwerks", "Quorvanta", "Signage")
        return "\0quorvanta-signage-%d-%s" % (os.getuid(), hashlib.sha256(key.encode()).hexdigest()[:16])

    def test_a_silent_local_caller_does_not_freeze_the_window(self):
        s = self.session()
        s.wait_for("return document.visibilityState === 'visible'")
        silent = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.addCleanup(silent.close)
        silent.connect(self.instance_address())  # and never says anything
        time.sleep(0.5)
        self.assertEqual(s.execute("return 1 + 1"), 2)

    def test_a_squatter_on_the_instance_name_does_not_keep_the_window_away(self):
        squatter = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.addCleanup(squatter.close)
        squatter.bind(self.instance_address())
        squatter.listen(4)

        def hang_up():  # takes each caller and closes without an answer
            while True:
                try:
                    c, _ = squatter.accept()
                except OSError:
                    return
                c.close()
        threading.Thread(target=hang_up, daemon=True).start()
        s = self.session()
        s.wait_for("return document.visibilityState === 'visible'", 60)

    def test_window_size_is_remembered(self):
        s = self.session()
        s.wait_for("return document.visibilityState === 'visible'")
        s.cmd("POST", "/window/rect", {"width": 1400, "height": 900})
        time.sleep(1.0)  # the state is written shortly after the window settles
        s.close()
        state = os.path.join(self.home, ".config/Orbelwerks/Quorvanta/Signage/window-state.json")
        with open(state) as f:
            saved = json.load(f)["main"]
        self.assertEqual((saved["width"], saved["height"]), (1400, 900))
        self.assertNotIn("visible", saved)
        s2 = self.session()
        s2.wait_for("return document.visibilityState === 'visible'")
        rect = s2.cmd("GET", "/window/rect")
        self.assertEqual((rect["width"], rect["height"]), (1400, 900))


if __name__ == "__main__":
    unittest.main()
