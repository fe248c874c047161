"""Design-time previews in the real window against a local web server: pages,
feeds and streams."""
import time
import unittest

from content_server import ContentServer
from harness import AppTestCase

SHELL = "return !!document.querySelector('#designer-toolbar') && !document.querySelector('.splash')"
PREVIEW_SWITCH = "label.switch:has(input[name=previewContent]) .switch-track"


class Previews(AppTestCase):
    def setUp(self):
        super().setUp()
        self.web = ContentServer()
        self.addCleanup(self.web.close)

    def start(self):
        s = self.session()
        s.wait_for(SHELL, 30)
        return s

    def add(self, s, label):
        s.click("[aria-controls=add-menu]")
        s.click_text("#add-menu [role=menuitem]", label)

    def test_page_previews_frame_only_what_may_be_framed(self):
        s = self.start()
        self.add(s, "Add HTML")
        s.type_into("input[name=url]", self.web.url("/banned.html"))
        s.click(PREVIEW_SWITCH)
        s.wait_for("return document.querySelector('[data-label=html1] .no-preview')?.innerText.includes('Site blocks iFrames')")
        self.assertIn("No Preview available", s.execute("return document.querySelector('[data-label=html1] .no-preview').innerText"))
        self.add(s, "Add HTML")
        s.type_into("input[name=url]", self.web.url("/page.html"))
        s.click(PREVIEW_SWITCH)
        s.wait_for("return document.querySelector('[data-label=html2] iframe')?.getAttribute('src') === arguments[0]",
                   15, self.web.url("/page.html"))
        time.sleep(0.5)
        self.assertIsNone(s.execute("return document.querySelector('[data-label=html1] iframe')"),
                          "a page with a framing ban is never framed")
        self.assertEqual(len(self.web.requests_to("/banned.html")), 1, "only the core's check asked for it")

    def test_rss_card_rotates_and_rereads_the_feed_once_per_lap(self):
        s = self.start()
        self.add(s, "Add RSS")
        self.web.feed_delay = 0.5  # the refetch's answer comes while the last item is on screen
        s.type_into("input[name=interval]", "2")
        s.type_into("input[name=feedUrl]", self.web.url("/feed.xml"))
        s.click(PREVIEW_SWITCH)
        s.wait_for("return !!document.querySelector('[data-label=rss1] .rss-title')", 15)
        # Every title the card shows, in order, as the page draws them.
        s.execute("""
            const rect = document.querySelector('[data-label=rss1]');
            window.__titles = [rect.querySelector('.rss-title').textContent];
            new MutationObserver(() => {
              const t = rect.querySelector('.rss-title')?.textContent;
              if (t && window.__titles[window.__titles.length - 1] !== t) window.__titles.push(t);
            }).observe(rect, { subtree: true, childList: true, characterData: true });""")
        s.wait_for("return window.__titles.length >= 4", 20)
        self.assertEqual(s.execute("return window.__titles.slice(0, 4)"), ["One", "Two", "Three", "One"])
        self.assertEqual(len(self.web.requests_to("/feed.xml")), 2, "read again once, while the last item showed")
        # A changed feed starts again at its first item after the next lap.
        self.web.feed_titles = ["Four", "Five"]
        s.wait_for("return window.__titles.includes('Four')", 20)
        titles = s.execute("return window.__titles")
        self.assertEqual(titles[titles.index("Four") - 1], "Three", "the new feed replaced the last item of the old")

    def test_videos_play_a_file_and_an_hls_stream(self):
        s = self.start()
        self.add(s, "Add Video")
        s.type_into("input[name=sourceUrl]", self.web.url("/clip.webm"))
        s.click(PREVIEW_SWITCH)
        advancing = "const v = document.querySelector(`[data-label=${arguments[0]}] video`); return v && v.currentTime > 0.3"
        s.wait_for(advancing, 20, "video1")
        self.assertFalse(s.execute("return [...document.scripts].some(x => /hls|mpegts/.test(x.src))"))
        self.add(s, "Add Video")
        s.type_into("input[name=sourceUrl]", self.web.url("/hls/stream.m3u8"))
        s.click(PREVIEW_SWITCH)
        s.wait_for(advancing, 30, "video2")
        self.assertTrue(self.web.requests_to("/hls/seg0.ts"))

    def test_rtsp_is_not_previewed_and_turning_preview_off_stops_retries(self):
        s = self.start()
        self.add(s, "Add Video")
        s.type_into("input[name=sourceUrl]", "rtsp://127.0.0.1/cam")
        s.click(PREVIEW_SWITCH)
        s.wait_for("return document.querySelector('[data-label=video1] .no-preview')?.textContent === 'No Preview available'")
        s.type_into("input[name=sourceUrl]", self.web.url("/live"))
        deadline = time.time() + 30
        while len(self.web.requests_to("/live")) < 2 and time.time() < deadline:
            time.sleep(0.1)
        self.assertGreaterEqual(len(self.web.requests_to("/live")), 2, "a failing live stream is retried")
        s.click(PREVIEW_SWITCH)
        s.wait_for("return !document.querySelector('[data-label=video1] video')")
        off = time.time()
        time.sleep(5)
        self.assertEqual(self.web.requests_to("/live", since=off + 0.5), [], "no request after Preview Content is off")


if __name__ == "__main__":
    unittest.main()
