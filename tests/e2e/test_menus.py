"""The topbar menu's dialogs, the update control and the Feedback form in the real window."""
import json
import os
import subprocess
import time
import unittest

from harness import APP, AppTestCase, free_port
from tls import make_certificates

FAKES = os.path.join(os.path.dirname(__file__), "..", "fakes")
SHELL = "return !!document.querySelector('#designer-toolbar') && !document.querySelector('.splash')"
TOASTS = "return [...document.querySelectorAll('.toast')].map(t => t.textContent)"


def grouped(serial):
    return serial if len(serial) <= 4 else "-".join(serial[i:i + 4] for i in range(0, len(serial), 4))


class Menus(AppTestCase):
    def start(self, env=None, language=None):
        if language:
            self.write_settings(json.dumps({"language": language}))
        s = self.session(extra_env=env or {})
        s.wait_for(SHELL, 30)
        return s

    def menu(self, s, entry):
        s.click("[aria-controls=app-menu]")
        s.click_text("#app-menu [role=menuitem]", entry)

    def server(self, args, first_line):
        # The fakes need Debian's Python (aiosmtpd comes from a Debian package).
        p = subprocess.Popen(["/usr/bin/python3", *args], stdout=subprocess.PIPE, stdin=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(lambda: (p.terminate(), p.wait(10), p.stdout.close(), p.stdin.close()))
        return first_line(p.stdout.readline())

    def test_about_shows_version_and_grouped_serial_and_leads_to_credits(self):
        s = self.start()
        self.menu(s, "About")
        s.wait_for("return document.querySelector('#about-serial')?.textContent !== '—'")
        env = dict(os.environ, HOME=self.home)
        serial = json.loads(subprocess.run([APP, "invoke", "machine_serial"], env=env, capture_output=True,
                                           text=True, check=True).stdout)
        self.assertEqual(s.execute("return document.querySelector('#about-version').textContent"), "35.1028")
        self.assertEqual(s.execute("return document.querySelector('#about-serial').textContent"), grouped(serial))
        self.assertEqual(s.execute("return document.activeElement.getAttribute('aria-label')"), "Close")
        s.click_text(".about-foot-links .button", "Credits")
        s.wait_for("return document.querySelector('[role=dialog]')?.getAttribute('aria-label') === 'Third-Party Licenses'")
        self.assertIn("hls.js", s.execute("return document.querySelector('.credits').textContent"))
        s.key("\ue00c")
        s.wait_for("return document.querySelector('[role=dialog]')?.getAttribute('aria-label') === 'About'")

    def test_news_without_a_connection_shows_the_message_and_no_frame(self):
        s = self.start(env={"QS_NEWS_HOST": f"127.0.0.1:{free_port()}"})
        self.menu(s, "News")
        s.wait_for("return document.querySelector('.viewer-message')?.textContent === 'No Internet connection.'", 30)
        self.assertIsNone(s.execute("return document.querySelector('.viewer iframe')"))

    def test_manual_follows_the_language_and_recolours_with_the_mode(self):
        s = self.start()
        self.menu(s, "User Manual")
        # The manual's --bg once the page has handed it its colours, as an expression.
        manual_bg = "(() => { const f = document.querySelector('.manual-frame'); const d = f && f.contentDocument;" \
                    " return d && d.readyState === 'complete' && d.getElementById('qs-live-colours') ?" \
                    " getComputedStyle(d.documentElement).getPropertyValue('--bg').trim() : null; })()"
        dark = s.wait_for(f"return {manual_bg}", 15)
        self.assertEqual(dark, s.execute("return getComputedStyle(document.documentElement).getPropertyValue('--bg').trim()"))
        self.assertTrue(s.execute("return document.querySelector('.manual-frame').src.endsWith('/manual/user_manual_en.html')"))
        # The backdrop covers the topbar; the toggle is pressed as a script would, with the manual open.
        s.execute("document.querySelector(\"[aria-label='Toggle dark/light mode']\").click()")
        s.wait_for(f"const v = {manual_bg}; return v && v !== arguments[0]", 10, dark)
        self.assertEqual(s.execute(f"return {manual_bg}"),
                         s.execute("return getComputedStyle(document.documentElement).getPropertyValue('--bg').trim()"))
        s.key("\ue00c")
        s.click("[aria-label=Language]")
        s.click_text("#language-list [role=menuitemradio]", "Italiano")
        s.click("[aria-controls=app-menu]")
        s.execute("document.querySelectorAll('#app-menu [role=menuitem]')[2].click()")  # the manual, in Italian
        s.wait_for("return document.querySelector('.manual-frame')?.src.endsWith('/manual/user_manual_it.html')")
        s.wait_for("const d = document.querySelector('.manual-frame').contentDocument;"
                   "return d && d.readyState === 'complete' && d.documentElement.lang === 'it'", 15)

    def test_a_manual_check_against_the_update_server_finds_nothing_newer(self):
        ca, cert, key = make_certificates(os.path.join(self.home, "tls"))
        routes = os.path.join(self.home, "routes.json")
        with open(routes, "w") as f:
            json.dump({"/updates/signage/linux_version.txt": {"body": "35.1028\n"}}, f)
        port = self.server([os.path.join(FAKES, "http_fixture.py"), "--routes", routes, "--cert", cert, "--key", key],
                           lambda line: int(line.split()[1]))
        s = self.start(env={"QS_UPDATE_HOST": f"localhost:{port}", "CURL_CA_BUNDLE": ca})
        s.click_text(".update-button", "Check for Update")
        s.wait_for(f"{TOASTS}.includes('You are up to date')", 30)
        self.assertEqual(s.execute("return document.querySelector('.update-button').textContent"), "Check for Update")

    def test_feedback_checks_its_input_and_reaches_the_relay(self):
        ca, cert, key = make_certificates(os.path.join(self.home, "tls"))
        out = os.path.join(self.home, "mail")
        os.makedirs(out)
        port = self.server([os.path.join(FAKES, "smtp_server.py"), "serve", "--cert", cert, "--key", key,
                            "--user", "relayusr", "--password", "relay-pw", "--out", out], lambda line: int(line))
        env = {"QS_SMTP_HOST": "localhost", "QS_SMTP_PORT": str(port), "QS_SMTP_USER": "relayusr",
               "QS_SMTP_PASSWORD": "relay-pw", "QS_FEEDBACK_ADDRESS": "feedback@example.com", "CURL_CA_BUNDLE": ca}
        s = self.start(env=env, language="de")
        self.menu(s, "Feedback")
        s.wait_for("return !!document.querySelector('.feedback-drawer')")
        send = ".form-actions .button.primary"
        s.click(send)
        s.wait_for("return !!document.querySelector('.form-status.warning')")
        s.type_into(".feedback-drawer input[name=name]", "Ana Muster")
        s.type_into(".feedback-drawer input[name=email]", "ana@example")
        s.click(".editor")
        s.cmd("POST", f"/element/{s.find('.editor')}/value", {"text": "Die Vorschau ist toll."})
        s.click(send)
        invalid_email = s.execute("return document.querySelector('.form-status.warning')?.textContent")
        s.type_into(".feedback-drawer input[name=email]", "ana@example.ch")
        s.wait_for("return !document.querySelector('.form-status')")
        self.assertTrue(invalid_email)
        s.click(send)
        s.wait_for("return !!document.querySelector('.form-status.ok')", 60)
        deadline = time.time() + 20
        while not os.path.exists(os.path.join(out, "msg-1.json")) and time.time() < deadline:
            time.sleep(0.1)
        with open(os.path.join(out, "msg-1.json")) as f:
            mail = json.load(f)["message"]
        self.assertEqual(mail["headers"]["Subject"], ["Quorvanta Signage: Allgemein"])
        self.assertIn("Die Vorschau ist toll.", json.dumps(mail["parts"], ensure_ascii=False))
        # Three seconds after success the form is empty again.
        s.wait_for("return document.querySelector('.feedback-drawer input[name=name]').value === ''", 15)


if __name__ == "__main__":
    unittest.main()
