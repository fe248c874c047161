"""Players drawer in the real window, deploying to player simulators on 127.0.0.1."""
import json
import os
import subprocess
import sys
import time
import unittest

from harness import AppTestCase, free_port

SIM = os.path.join(os.path.dirname(__file__), "..", "fakes", "player_sim.py")
SHELL = "return !!document.querySelector('#designer-toolbar') && !document.querySelector('.splash')"
ROWS = """return [...document.querySelectorAll('.player-row')].map(r => ({
    name: r.querySelector('.player-name').textContent,
    pill: r.querySelector('.pill').textContent || r.querySelector('.pill').getAttribute('aria-label'),
    message: r.querySelector('.player-message')?.textContent ?? null,
    info: [...r.querySelectorAll('.device-info dd')].map(d => d.textContent)}))"""


class Players(AppTestCase):
    def simulator(self, *args):
        storage = os.path.join(self.home, f"sd-{len(os.listdir(self.home))}")
        p = subprocess.Popen([sys.executable, SIM, "--storage", storage, *args],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(lambda: (p.terminate(), p.wait(10), p.stdout.close()))
        info = json.loads(p.stdout.readline())
        return info["port"], storage

    def start(self):
        s = self.session()
        s.wait_for(SHELL, 30)
        s.click("#designer-toolbar [aria-pressed]")  # Players
        s.wait_for("return !!document.querySelector('.players-drawer')")
        return s

    def add_player(self, s, name, ip, password="SIM0000001", https=False):
        """Adds a player through the drawer and fills in its fields (the new row opens ready for input)."""
        before = s.execute("return document.querySelectorAll('.player-row').length")
        s.click_text(".add-player", "+ Add Player")
        row = f".player-row:nth-of-type({before + 1})"
        s.wait_for(f"return !!document.querySelector('{row} .player-fields')")
        self.assertEqual(s.execute(f"return [...document.querySelectorAll('{row} input:not([type=checkbox])')]"
                                   ".map(i => i.value)"), ["New Player", "", "admin", ""])
        s.type_into(f"{row} .player-fields .field:first-child input", name)
        s.type_into(f"{row} .field-row:nth-of-type(2) input[type=text]", ip)
        s.type_into(f"{row} input[type=password]", password)
        if https:
            s.click(f"{row} .switch-track")
        return row

    def upload(self, s, row):
        s.click(f"{row} .upload-button")

    def test_upload_to_a_simulator_and_keep_the_password_in_the_store(self):
        port, storage = self.simulator("--slow", "0.2", "--model", "XD1034", "--serial", "D7E8F9")
        s = self.start()
        self.assertEqual(s.execute("return document.querySelector('.empty-list').textContent"),
                         "No players yet. Add one below.")
        row = self.add_player(s, "Lobby", f"127.0.0.1:{port}")
        s.click_text(f"{row} .button", "Save")
        s.wait_for("return [...document.querySelectorAll('.toast')].some(t => t.textContent === 'Saved Lobby')")
        s.execute("window.__seen = []; setInterval(() => { const m = document.querySelector(arguments[0] + ' .player-message');"
                  " if (m && window.__seen[window.__seen.length - 1] !== m.textContent) window.__seen.push(m.textContent); }, 20)",
                  row)
        self.upload(s, row)
        s.wait_for("return document.querySelector('.pill').textContent === '● Uploaded'", 60)
        seen = s.execute("return window.__seen")
        self.assertEqual(seen[0], "Starting upload…")
        self.assertGreaterEqual(len(seen), 3, seen)
        rows = s.execute(ROWS)
        self.assertEqual(rows[0]["info"][0], "XD1034")
        s.wait_for("return [...document.querySelectorAll('.toast')].some(t => t.textContent === 'Uploaded to Lobby')")
        self.assertTrue(os.path.exists(os.path.join(storage, "autorun.brs")))
        doc = self.wait_for_settings(lambda d: d.get("players") and d["players"][0].get("model") == "XD1034")
        self.assertNotIn("dwsPassword", doc["players"][0])
        with open(self.settings_path()) as f:
            self.assertNotIn("SIM0000001", f.read())
        s.close()

        s = self.start()
        self.assertEqual(s.execute(ROWS)[0]["name"], "Lobby")
        s.click(".player-toggle")
        self.assertEqual(s.execute("return document.querySelector('.player-row input[type=password]').value"),
                         "SIM0000001")

    def test_upload_over_https_with_sha256_digest(self):
        port, storage = self.simulator("--https", "--algorithm", "SHA-256")
        s = self.start()
        row = self.add_player(s, "Secure", f"127.0.0.1:{port}", https=True)
        self.upload(s, row)
        s.wait_for("return document.querySelector('.pill').textContent === '● Uploaded'", 60)
        self.assertTrue(os.path.exists(os.path.join(storage, "autorun.brs")))

    def test_an_unreachable_player_ends_in_the_error_state(self):
        s = self.start()
        row = self.add_player(s, "Nowhere", f"127.0.0.1:{free_port()}")
        self.upload(s, row)
        s.wait_for("return document.querySelector('.pill').textContent === '✕ Error'", 60)
        message = s.execute(ROWS)[0]["message"]
        self.assertTrue(message)
        s.wait_for("return [...document.querySelectorAll('.toast')].some(t => t.textContent === arguments[0])",
                   15, f"Upload to Nowhere failed: {message}")

    def test_two_players_upload_at_once_and_a_deleted_one_changes_no_row(self):
        fast, _ = self.simulator()
        slow, _ = self.simulator("--slow", "1.5")
        s = self.start()
        r1 = self.add_player(s, "Slow", f"127.0.0.1:{slow}")
        r2 = self.add_player(s, "Fast", f"127.0.0.1:{fast}")
        for row in (r1, r2):
            s.click_text(f"{row} .button", "Save")
        self.upload(s, r1)
        self.upload(s, r2)
        s.wait_for("return document.querySelectorAll('.player-row')[1].querySelector('.pill').textContent === '● Uploaded'", 60)
        slow_row = s.execute(ROWS)[0]
        self.assertEqual(slow_row["pill"], "Uploading", "the slow player is still on its own stage")
        self.assertTrue(s.execute("return document.querySelector('.player-row .upload-button').disabled"))
        # Delete the slow one while it uploads: its row goes at once, its end only shows a toast.
        s.click_text(f"{r1} .button", "Delete")
        self.assertEqual([r["name"] for r in s.execute(ROWS)], ["Fast"])
        s.wait_for("return [...document.querySelectorAll('.toast')].some(t => t.textContent === 'Uploaded to Slow')", 60)
        self.assertEqual([r["name"] for r in s.execute(ROWS)], ["Fast"])
        doc = self.wait_for_settings(lambda d: [p["name"] for p in d.get("players", [])] == ["Fast"])
        self.assertEqual(len(doc["players"]), 1)


if __name__ == "__main__":
    unittest.main()
