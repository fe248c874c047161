"""A small web server on 127.0.0.1 for preview tests: pages (one with a framing
ban), an RSS feed whose text the test can change, the video fixtures, a broken
live stream, and a log of every request."""
import http.server
import os
import threading
import time

FIXTURES = os.path.join(os.path.dirname(__file__), "fixtures")
TYPES = {".webm": "video/webm", ".mp4": "video/mp4", ".m3u8": "application/vnd.apple.mpegurl", ".ts": "video/mp2t"}


def feed(titles):
    items = "".join(f"<item><title>{t}</title><description>Lead of {t}</description></item>" for t in titles)
    return (f'<?xml version="1.0"?><rss version="2.0"><channel><title>Test News</title>'
            f"<link>http://127.0.0.1/</link><description>d</description>{items}</channel></rss>").encode()


class ContentServer:
    def __init__(self):
        self.log = []
        self.feed_titles = ["One", "Two", "Three"]
        self.feed_delay = 0.0  # seconds before a feed answer, for every read after the first
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def send(self, status, body, ctype="text/html; charset=utf-8", extra=()):
                self.send_response(status)
                self.send_header("Content-Type", ctype)
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-store")
                self.send_header("Access-Control-Allow-Origin", "*")
                for k, v in extra:
                    self.send_header(k, v)
                self.end_headers()
                if self.command != "HEAD":
                    self.wfile.write(body)

            def do_HEAD(self):
                self.do_GET()

            def do_GET(self):
                path = self.path.split("?")[0]
                server.log.append((time.time(), path))
                if path == "/page.html":
                    return self.send(200, b"<!doctype html><title>ok</title><h1 id=hello>Hello from the page</h1>")
                if path == "/banned.html":
                    return self.send(200, b"<!doctype html><h1>no framing</h1>", extra=[("X-Frame-Options", "DENY")])
                if path == "/feed.xml":
                    if len(server.requests_to("/feed.xml")) > 1:
                        time.sleep(server.feed_delay)
                    return self.send(200, feed(server.feed_titles), "application/rss+xml")
                if path == "/live":
                    return self.send(500, b"no stream here", "text/plain")
                name = os.path.normpath(path.lstrip("/"))
                full = os.path.join(FIXTURES, name)
                if name.startswith("..") or not os.path.isfile(full):
                    return self.send(404, b"not found", "text/plain")
                with open(full, "rb") as f:
                    self.send(200, f.read(), TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return f"http://127.0.0.1:{self.port}{path}"

    def requests_to(self, path, since=0.0):
        return [t for t, p in self.log if p == path and t >= since]

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()
