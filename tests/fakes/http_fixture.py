#!/usr/bin/python3
"""A scriptable HTTP(S) server for tests, on 127.0.0.1 only.

usage: http_fixture.py --routes ROUTES.json [--cert CERT.pem --key KEY.pem] [--log LOG.jsonl]

Binds 127.0.0.1 on a port chosen by the system and prints "PORT <n>" on its
first line of standard output once it accepts connections. With --cert/--key
it speaks HTTPS. It runs until it is terminated (SIGTERM).

ROUTES.json is read again for every request, so a test may replace it (write a
new file and rename it over the old one) between requests. It is an object
mapping a path to a route; the request's path is matched first with its query
string, then without it. Unknown paths answer 404. A route is an object with:

  status           status code (default 200)
  reason           reason phrase (default: the standard phrase, or "Unknown")
  headers          list of [name, value] pairs, sent as Latin-1 text
  raw_headers_b64  base64 of bytes sent verbatim after the headers above;
                   each header line in it must end in CRLF itself
  body             text body (sent as UTF-8)
  body_b64         body given as base64 (any bytes)
  body_file        path of a file whose bytes are the body
  body_size        a body of this many bytes of filler, streamed in pieces
  content_length   false: no Content-Length, the body ends when the connection
                   closes (default true)
  delay            seconds to wait before sending anything
  body_delay       seconds to wait between the headers and the body

With --log, every request appends one JSON line:
  {"method": ..., "target": ..., "headers": [[name, value], ...]}
"""

import argparse
import base64
import http
import http.server
import json
import socket
import ssl
import sys
import threading
import time

CHUNK = 1 << 20


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # quiet: tests read the request log instead
        pass

    def _log_request(self):
        log = self.server.log_path
        if not log:
            return
        entry = {
            "method": self.command,
            "target": self.path,
            "headers": [[k, v] for k, v in self.headers.items()],
        }
        with self.server.log_lock, open(log, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry) + "\n")

    def _route(self):
        with open(self.server.routes_path, encoding="utf-8") as f:
            routes = json.load(f)
        if self.path in routes:
            return routes[self.path]
        return routes.get(self.path.split("?", 1)[0])

    def _body(self, route):
        if "body_b64" in route:
            return base64.b64decode(route["body_b64"]), None
        if "body_file" in route:
            with open(route["body_file"], "rb") as f:
                return f.read(), None
        if "body_size" in route:
            return None, int(route["body_size"])
        return route.get("body", "").encode("utf-8"), None

    def _answer(self):
        self._log_request()
        self.close_connection = True
        route = self._route()
        if route is None:
            route = {"status": 404, "body": "no such route\n"}
        if route.get("delay"):
            time.sleep(float(route["delay"]))

        status = int(route.get("status", 200))
        reason = route.get("reason")
        if reason is None:
            try:
                reason = http.HTTPStatus(status).phrase
            except ValueError:
                reason = "Unknown"
        body, size = self._body(route)
        length = len(body) if body is not None else size

        head = f"HTTP/1.1 {status} {reason}\r\n".encode("latin-1")
        for name, value in route.get("headers", []):
            head += f"{name}: {value}\r\n".encode("latin-1")
        if route.get("content_length", True):
            head += f"Content-Length: {length}\r\n".encode("latin-1")
        head += b"Connection: close\r\n"
        if "raw_headers_b64" in route:
            head += base64.b64decode(route["raw_headers_b64"])
        head += b"\r\n"

        try:
            self.wfile.write(head)
            self.wfile.flush()
            if route.get("body_delay"):
                time.sleep(float(route["body_delay"]))
            if self.command == "HEAD":
                return
            if body is not None:
                self.wfile.write(body)
            else:
                piece = (b"0123456789abcdef" * (CHUNK // 16))
                left = size
                while left > 0:
                    n = min(left, CHUNK)
                    self.wfile.write(piece[:n])
                    left -= n
            self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, socket.timeout):
            pass  # the client gave up, as clients under test are meant to

    do_GET = _answer
    do_HEAD = _answer
    do_POST = _answer
    do_PUT = _answer


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, routes_path, log_path, tls):
        self.routes_path = routes_path
        self.log_path = log_path
        self.log_lock = threading.Lock()
        self.tls = tls
        super().__init__(("127.0.0.1", 0), Handler)

    def finish_request(self, request, client_address):
        # The TLS handshake runs on the request's own thread, so a client that
        # stalls in it never holds up the others.
        if self.tls is not None:
            try:
                request = self.tls.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError):
                return
        super().finish_request(request, client_address)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--routes", required=True)
    ap.add_argument("--cert")
    ap.add_argument("--key")
    ap.add_argument("--log")
    args = ap.parse_args()

    tls = None
    if args.cert:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(args.cert, args.key)

    server = Server(args.routes, args.log, tls)
    sys.stdout.write(f"PORT {server.server_address[1]}\n")
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
