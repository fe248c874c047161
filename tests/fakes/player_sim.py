#!/usr/bin/env python3
"""Player simulator: a stand-in for a BrightSign player's Local Diagnostic Web Server.

Serves the part of the player's REST interface that Quorvanta Signage uses, on
127.0.0.1 only, over HTTP or HTTPS (with a throw-away self-signed certificate made
at start with the `openssl` command), protected by HTTP digest authentication
that it verifies with its own implementation:

  GET  /api/v1/info           device information, {"data":{"result":{...}}} or flat
  PUT  /api/v1/files/sd       multipart/form-data upload, stored in the storage folder
  PUT  /api/v1/control/reboot pretends to reboot
  GET  /__sim/log             the request log as a JSON array (never authenticated)

When ready it prints one JSON line on standard output, for example
{"port": 40123, "scheme": "http", "storage": "/tmp/player-sim-x/sd", "log": "/tmp/.../log.jsonl"},
and then writes nothing more there. Every request (and every connection dropped on
purpose) is appended to the log as one JSON object per line.

Python 3 standard library only.
"""
import argparse
import base64
import hashlib
import hmac
import json
import mmap
import os
import re
import secrets
import shutil
import signal
import socket
import socketserver
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

API = "/api/v1"
CHUNK = 1 << 20
HASHES = {"MD5": "md5", "SHA-256": "sha256", "SHA-512-256": "sha512_256"}
SMALL_BODY = 64 * 1024


def parse_args(argv):
    p = argparse.ArgumentParser(
        prog="player_sim.py",
        description="Simulated BrightSign player web service (digest-authenticated REST under /api/v1) "
                    "for tests and for trying deployments by hand. Listens on 127.0.0.1 only.")
    p.add_argument("--port", type=int, default=0, help="TCP port (default 0: the system picks one)")
    p.add_argument("--https", action="store_true", help="serve HTTPS with a self-signed certificate made at start")
    p.add_argument("--storage", help="folder that receives uploaded files (default: a new temporary folder)")
    p.add_argument("--log", help="JSON-lines request log (default: log.jsonl in a temporary folder)")
    p.add_argument("--verbose", action="store_true", help="print each request on standard error")

    a = p.add_argument_group("authentication")
    a.add_argument("--user", default="admin", help="digest user name (default admin)")
    a.add_argument("--password", default="SIM0000001", help="digest password (default SIM0000001)")
    a.add_argument("--no-auth", action="store_true", help="serve every request without authentication")
    a.add_argument("--realm", default="BrightSign Player", help="digest realm")
    a.add_argument("--algorithm", default="MD5",
                   help="MD5, SHA-256 or SHA-512-256, each optionally with -sess; 'omit' sends no "
                        "algorithm directive (MD5 implied). Default MD5")
    a.add_argument("--qop", default="auth",
                   help="qop list offered, e.g. auth, auth-int, 'auth,auth-int'; 'none' offers no qop "
                        "(RFC 2069 responses). Default auth")
    a.add_argument("--userhash", action="store_true", help="offer userhash=true and expect a hashed user name")
    a.add_argument("--opaque", default=None, help="opaque value (default: random; 'none' sends none)")
    a.add_argument("--nonce-max-age", type=float, default=0,
                   help="seconds a nonce stays fresh; an older one gets a new challenge with stale=true (0: forever)")
    a.add_argument("--nonce-max-uses", type=int, default=0,
                   help="requests a nonce may authenticate; the next gets a new challenge with stale=true (0: no limit)")
    a.add_argument("--digest-uri", choices=["endpoint", "full", "any"], default="endpoint",
                   help="digest URI the player expects: the endpoint path without /api/v1 (default), "
                        "the full request path, or anything")
    a.add_argument("--challenge", default=None,
                   help="send this raw WWW-Authenticate value instead of a real challenge (fault injection)")
    a.add_argument("--no-challenge", action="store_true", help="answer 401 without any WWW-Authenticate header")

    d = p.add_argument_group("device information")
    d.add_argument("--info-format", choices=["wrapped", "flat"], default="wrapped",
                   help="wrapped: {\"data\":{\"result\":{...}}} (default); flat: the members alone")
    d.add_argument("--info-json", default=None, help="send this JSON text as the whole /info answer")
    d.add_argument("--model", default="XT1144")
    d.add_argument("--serial", default="SIM0000001")
    d.add_argument("--boot-version", default="8.5.31")
    d.add_argument("--os-version", default="8.5.47")

    f = p.add_argument_group("fault injection")
    f.add_argument("--refuse-first", type=int, default=0, metavar="N",
                   help="drop the first N connections at once (reset, nothing answered)")
    f.add_argument("--fail", action="append", default=[], metavar="PATH=STATUS",
                   help="answer requests for PATH (e.g. /api/v1/control/reboot) with STATUS after "
                        "authentication; repeatable")
    f.add_argument("--fail-body", default="", help="body of the --fail answers (UTF-8 text)")
    f.add_argument("--fail-body-file", default=None, help="body of the --fail answers, read from a file")
    f.add_argument("--oversize", action="append", default=[], metavar="PATH",
                   help="answer PATH with 200 and a body of 10 MiB + 1 bytes; repeatable")
    f.add_argument("--redirect", action="append", default=[], metavar="PATH=URL",
                   help="answer PATH with 307 to URL (before authentication); repeatable")
    f.add_argument("--slow", type=float, default=0, metavar="SECONDS",
                   help="wait this long before answering each request")
    return p.parse_args(argv)


def split_pairs(items, convert=str):
    out = {}
    for item in items:
        path, sep, value = item.partition("=")
        if not sep:
            raise SystemExit(f"expected PATH=VALUE, got {item!r}")
        out[path] = convert(value)
    return out


def parse_auth_params(text):
    """Parses `name=value, name="value"` pairs of an Authorization header (no scheme)."""
    params = {}
    pos = 0
    n = len(text)
    token = re.compile(r"[!#$%&'*+\-.^_`|~0-9A-Za-z]+")
    while pos < n:
        while pos < n and text[pos] in " \t,":
            pos += 1
        if pos >= n:
            break
        m = token.match(text, pos)
        if not m:
            raise ValueError(f"bad parameter at offset {pos}")
        name = m.group(0).lower()
        pos = m.end()
        while pos < n and text[pos] in " \t":
            pos += 1
        if pos >= n or text[pos] != "=":
            raise ValueError(f"parameter {name} without value")
        pos += 1
        while pos < n and text[pos] in " \t":
            pos += 1
        if pos < n and text[pos] == '"':
            pos += 1
            value = []
            while pos < n and text[pos] != '"':
                if text[pos] == "\\" and pos + 1 < n:
                    pos += 1
                value.append(text[pos])
                pos += 1
            if pos >= n:
                raise ValueError("unterminated quoted string")
            pos += 1
            value = "".join(value)
        else:
            m = token.match(text, pos)
            if not m:
                raise ValueError(f"parameter {name} without value")
            value = m.group(0)
            pos = m.end()
        if name in params:
            raise ValueError(f"duplicate parameter {name}")
        params[name] = value
    return params


def decode_ext_value(value):
    """RFC 8187 ext-value (charset'lang'pct-encoded) to text."""
    charset, _, rest = value.partition("'")
    _, _, encoded = rest.partition("'")
    raw = bytearray()
    i = 0
    while i < len(encoded):
        if encoded[i] == "%" and i + 2 < len(encoded) + 1:
            raw.append(int(encoded[i + 1:i + 3], 16))
            i += 3
        else:
            raw.extend(encoded[i].encode("ascii"))
            i += 1
    return raw.decode(charset or "utf-8")


class Digest:
    """The server side of RFC 7616 digest authentication, written independently of the client."""

    def __init__(self, opts):
        self.user = opts.user
        self.password = opts.password
        self.realm = opts.realm
        self.algorithm = None if opts.algorithm.lower() == "omit" else opts.algorithm
        name = self.algorithm or "MD5"
        self.sess = name.lower().endswith("-sess")
        base = name[:-5] if self.sess else name
        matches = [k for k in HASHES if k.lower() == base.lower()]
        if not matches:
            raise SystemExit(f"unknown algorithm {opts.algorithm}")
        self.hash_name = HASHES[matches[0]]
        self.qop = [] if opts.qop.lower() == "none" else [q.strip() for q in opts.qop.split(",") if q.strip()]
        self.userhash = opts.userhash
        if opts.opaque is None:
            self.opaque = secrets.token_urlsafe(24)
        else:
            self.opaque = None if opts.opaque.lower() == "none" else opts.opaque
        self.max_age = opts.nonce_max_age
        self.max_uses = opts.nonce_max_uses
        self.uri_rule = opts.digest_uri
        self.lock = threading.Lock()
        self.nonces = {}  # nonce -> {"issued": t, "uses": n, "last_nc": n}

    def H(self, data):
        if isinstance(data, str):
            data = data.encode("utf-8")
        return hashlib.new(self.hash_name, data).hexdigest()

    def new_hasher(self):
        return hashlib.new(self.hash_name)

    def challenge(self, stale=False):
        nonce = base64.b64encode(struct.pack(">d", time.time()) + secrets.token_bytes(18)).decode("ascii")
        with self.lock:
            self.nonces[nonce] = {"issued": time.monotonic(), "uses": 0, "last_nc": 0}
        parts = [f'realm="{self.realm}"']
        if self.qop:
            parts.append(f'qop="{",".join(self.qop)}"')
        if self.algorithm:
            parts.append(f"algorithm={self.algorithm}")
        parts.append(f'nonce="{nonce}"')
        if self.opaque is not None:
            parts.append(f'opaque="{self.opaque}"')
        if self.userhash:
            parts.append("userhash=true")
        if stale:
            parts.append("stale=true")
        return "Digest " + ", ".join(parts)

    def precheck(self, method, path, header):
        """Everything but the response hash. Returns (verdict, params); verdict None means go on."""
        if not header:
            return "no-authorization", None
        scheme, _, rest = header.partition(" ")
        if scheme.lower() != "digest":
            return "not-digest", None
        try:
            params = parse_auth_params(rest)
        except ValueError as e:
            return f"garbled: {e}", None
        if "username*" in params:
            try:
                params["username"] = decode_ext_value(params["username*"])
            except (ValueError, LookupError):
                return "bad-username*", params
        for required in ("username", "realm", "nonce", "uri", "response"):
            if required not in params:
                return f"missing-{required}", params
        if params["realm"] != self.realm:
            return "wrong-realm", params
        if self.opaque is not None and params.get("opaque") != self.opaque:
            return "wrong-opaque", params
        if (params.get("algorithm") or "MD5").lower() != (self.algorithm or "MD5").lower():
            return "wrong-algorithm", params
        expected_user = self.H(f"{self.user}:{self.realm}") if self.userhash else self.user
        if self.userhash and params.get("userhash", "").lower() != "true":
            return "userhash-missing", params
        if params["username"] != expected_user:
            return "wrong-user", params
        endpoint = path[len(API):] if path.startswith(API) else path
        if self.uri_rule == "endpoint" and params["uri"] != endpoint:
            return "wrong-uri", params
        if self.uri_rule == "full" and params["uri"] != path:
            return "wrong-uri", params
        qop = params.get("qop")
        if self.qop:
            if qop not in self.qop:
                return "wrong-qop", params
            if "nc" not in params or "cnonce" not in params:
                return "missing-nc", params
            if not re.fullmatch(r"[0-9a-f]{8}", params["nc"]):
                return "bad-nc", params
        elif qop is not None:
            return "wrong-qop", params
        with self.lock:
            state = self.nonces.get(params["nonce"])
            if state is None:
                return "unknown-nonce", params
            if self.max_age and time.monotonic() - state["issued"] > self.max_age:
                return "stale", params
            if self.max_uses and state["uses"] >= self.max_uses:
                return "stale", params
            if self.qop:
                nc = int(params["nc"], 16)
                if nc <= state["last_nc"]:
                    return "replayed-nc", params
        return None, params

    def verify(self, method, params, body_hash):
        """Checks the response hash; commits the nonce use on success."""
        a1 = self.H(f"{self.user}:{self.realm}:{self.password}")
        if self.sess:
            a1 = self.H(f"{a1}:{params['nonce']}:{params.get('cnonce', '')}")
        qop = params.get("qop")
        if qop == "auth-int":
            a2 = self.H(f"{method}:{params['uri']}:{body_hash}")
        else:
            a2 = self.H(f"{method}:{params['uri']}")
        if qop:
            expected = self.H(f"{a1}:{params['nonce']}:{params['nc']}:{params['cnonce']}:{qop}:{a2}")
        else:
            expected = self.H(f"{a1}:{params['nonce']}:{a2}")
        if not hmac.compare_digest(expected, params["response"]):
            return "wrong-response"
        with self.lock:
            state = self.nonces.get(params["nonce"])
            if state is None:
                return "unknown-nonce"
            state["uses"] += 1
            if qop:
                state["last_nc"] = max(state["last_nc"], int(params["nc"], 16))
        return "ok"


class Multipart:
    @staticmethod
    def boundary_of(content_type):
        if not content_type:
            return None
        kind, _, rest = content_type.partition(";")
        if kind.strip().lower() != "multipart/form-data":
            return None
        m = re.search(r'boundary=(?:"([^"]+)"|([^;\s]+))', rest)
        if not m:
            return None
        return (m.group(1) or m.group(2)).encode("latin-1")

    @staticmethod
    def parts(path, boundary):
        """Yields (headers dict, start, end) of each part of the body stored at `path`."""
        delimiter = b"--" + boundary
        size = os.path.getsize(path)
        if size == 0:
            raise ValueError("empty body")
        with open(path, "rb") as f, mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ) as mm:
            pos = mm.find(delimiter)
            if pos < 0:
                raise ValueError("no boundary in body")
            found = []
            while True:
                pos += len(delimiter)
                if mm[pos:pos + 2] == b"--":
                    break
                if mm[pos:pos + 2] != b"\r\n":
                    raise ValueError("boundary line not ended by CRLF")
                head_end = mm.find(b"\r\n\r\n", pos + 2)
                if head_end < 0:
                    raise ValueError("part headers not ended")
                headers = {}
                for line in mm[pos + 2:head_end].decode("utf-8", "replace").split("\r\n"):
                    if line:
                        name, _, value = line.partition(":")
                        headers[name.strip().lower()] = value.strip()
                start = head_end + 4
                end = mm.find(b"\r\n" + delimiter, start)
                if end < 0:
                    raise ValueError("part not closed by the boundary")
                found.append((headers, start, end))
                pos = end + 2
            return found

    @staticmethod
    def filename_of(disposition):
        m = re.search(r'filename="([^"]*)"', disposition or "")
        if m:
            return m.group(1)
        m = re.search(r"filename=([^;\s]+)", disposition or "")
        return m.group(1) if m else None

    @staticmethod
    def field_of(disposition):
        m = re.search(r'(?:^|;)\s*name="([^"]*)"', disposition or "")
        return m.group(1) if m else None


class Simulator(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 64

    def __init__(self, opts, tls, storage, log_path):
        self.opts = opts
        self.tls = tls
        self.storage = storage
        self.log_path = log_path
        self.log_lock = threading.Lock()
        self.digest = None if opts.no_auth else Digest(opts)
        self.fail = split_pairs(opts.fail, int)
        self.redirect = split_pairs(opts.redirect)
        self.oversize = set(opts.oversize)
        if opts.fail_body_file:
            with open(opts.fail_body_file, "rb") as fb:
                self.fail_body = fb.read()
        else:
            self.fail_body = opts.fail_body.encode("utf-8", "surrogateescape")
        self.conn_lock = threading.Lock()
        self.connections = 0
        self.upload_seq = 0
        super().__init__(("127.0.0.1", opts.port), Handler)

    def server_bind(self):
        # HTTPServer's own version asks the resolver for the host's full name: slow, and unused here.
        socketserver.TCPServer.server_bind(self)
        self.server_name = "127.0.0.1"
        self.server_port = self.server_address[1]

    def log(self, record):
        line = json.dumps(record, ensure_ascii=True)
        with self.log_lock:
            with open(self.log_path, "a", encoding="ascii") as f:
                f.write(line + "\n")

    def next_connection(self):
        with self.conn_lock:
            self.connections += 1
            return self.connections

    def verify_request(self, request, client_address):
        # Connections are counted here, in the accepting thread, so "the first N" is exact.
        conn = self.next_connection()
        if conn <= self.opts.refuse_first:
            request.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.log({"event": "refused", "conn": conn})
            return False
        self._pending_conn = conn
        return True

    def process_request(self, request, client_address):
        conn = getattr(self, "_pending_conn", 0)
        t = threading.Thread(target=self.process_request_thread, args=(request, client_address, conn))
        t.daemon = True
        t.start()

    def process_request_thread(self, request, client_address, conn=0):
        try:
            self.finish_request(request, client_address, conn)
        except Exception:
            self.handle_error(request, client_address)
        finally:
            self.shutdown_request(request)

    def finish_request(self, request, client_address, conn=0):
        sock = request
        if self.tls is not None:
            # The handshake runs in the connection's own thread, so a slow client stalls no other.
            sock.settimeout(30)
            try:
                sock = self.tls.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError) as e:
                self.log({"event": "tls-failed", "conn": conn, "reason": str(e)})
                return
        try:
            handler = Handler.__new__(Handler)
            handler.conn_id = conn
            Handler.__init__(handler, sock, client_address, self)
        finally:
            if sock is not request:
                try:
                    sock.close()
                except OSError:
                    pass

    def handle_error(self, request, client_address):
        if self.opts.verbose:
            super().handle_error(request, client_address)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "PlayerSim/1.0"
    timeout = 120
    # Head and body go out in separate writes; Nagle would hold the body back.
    disable_nagle_algorithm = True

    def log_message(self, fmt, *args):
        if self.server.opts.verbose:
            sys.stderr.write("player_sim: " + (fmt % args) + "\n")

    def do_GET(self):
        self.serve("GET")

    def do_PUT(self):
        self.serve("PUT")

    def do_POST(self):
        self.serve("POST")

    def do_HEAD(self):
        self.serve("HEAD")

    # -- plumbing -------------------------------------------------------------

    def body_length(self):
        try:
            return int(self.headers.get("Content-Length") or 0)
        except ValueError:
            return 0

    def read_body(self, length, sink=None, hasher=None):
        """Reads the request body in large chunks, handing each to the sink and hasher."""
        buf = bytearray(min(CHUNK, max(length, 1)))
        view = memoryview(buf)
        remaining = length
        while remaining > 0:
            n = self.rfile.readinto(view[:min(remaining, len(buf))])
            if not n:
                raise ConnectionError("request body ended early")
            chunk = view[:n]
            if sink is not None:
                sink.write(chunk)
            if hasher is not None:
                hasher.update(chunk)
            remaining -= n

    def answer(self, status, body=b"", content_type="application/json", headers=()):
        if self.server.opts.slow:
            time.sleep(self.server.opts.slow)
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if body:
            self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD" and body:
            self.wfile.write(body)
        self.wfile.flush()

    def answer_json(self, status, doc):
        self.answer(status, json.dumps(doc).encode("utf-8"))

    def challenge_401(self, stale=False):
        opts = self.server.opts
        headers = []
        if opts.challenge is not None:
            # latin-1 lets a test put a byte outside printable ASCII on the wire.
            headers.append(("WWW-Authenticate", opts.challenge.encode("utf-8", "surrogateescape").decode("latin-1")))
        elif not opts.no_challenge:
            headers.append(("WWW-Authenticate", self.server.digest.challenge(stale=stale)))
        self.answer(401, b'{"error":"unauthorized"}', headers=headers)

    # -- one request ----------------------------------------------------------

    def serve(self, method):
        srv = self.server
        path = self.path.split("?", 1)[0]
        length = self.body_length()
        auth_header = self.headers.get("Authorization")
        record = {"conn": getattr(self, "conn_id", 0), "method": method, "path": path,
                  "contentType": self.headers.get("Content-Type"), "bodyLength": length,
                  "authorization": auth_header, "auth": None, "verdict": None, "status": None}

        if path == "/__sim/log":
            self.read_body(length)
            with srv.log_lock:
                try:
                    with open(srv.log_path, encoding="ascii") as f:
                        entries = [json.loads(line) for line in f if line.strip()]
                except FileNotFoundError:
                    entries = []
            self.answer_json(200, entries)
            return

        if path in srv.redirect:
            self.read_body(length)
            record.update(verdict="redirect", status=307)
            srv.log(record)
            self.answer(307, headers=[("Location", srv.redirect[path])])
            return

        upload = method == "PUT" and path == API + "/files/sd"
        digest = srv.digest
        verdict, params = (None, None) if digest is None else digest.precheck(method, path, auth_header)
        record["auth"] = params
        body_hasher = None
        if digest is not None and verdict is None and params.get("qop") == "auth-int":
            body_hasher = digest.new_hasher()

        tmp_path = None
        try:
            if upload and verdict is None:
                fd, tmp_path = tempfile.mkstemp(prefix=".upload-", dir=srv.storage)
                with os.fdopen(fd, "wb", buffering=0) as sink:
                    self.read_body(length, sink, body_hasher)
                if length <= SMALL_BODY:
                    with open(tmp_path, "rb") as f:
                        record["bodyBase64"] = base64.b64encode(f.read()).decode("ascii")
            else:
                self.read_body(length, None, body_hasher)

            if digest is not None:
                if verdict is None:
                    verdict = digest.verify(method, params,
                                            body_hasher.hexdigest() if body_hasher is not None else None)
                if verdict != "ok":
                    record["verdict"] = verdict
                    record["status"] = 401
                    srv.log(record)
                    self.challenge_401(stale=(verdict == "stale"))
                    return
            record["verdict"] = "ok"

            if path in srv.fail:
                record["status"] = srv.fail[path]
                srv.log(record)
                self.answer(srv.fail[path], srv.fail_body, content_type="text/plain; charset=utf-8")
                return
            if path in srv.oversize:
                record["status"] = 200
                srv.log(record)
                self.answer(200, b"x" * (10 * 1024 * 1024 + 1), content_type="text/plain")
                return

            if method == "GET" and path == API + "/info":
                record["status"] = 200
                srv.log(record)
                self.answer(200, self.info_document())
            elif upload:
                status, doc, stored = self.store_upload(tmp_path)
                record["status"] = status
                record["stored"] = stored
                srv.log(record)
                self.answer_json(status, doc)
            elif method == "PUT" and path == API + "/control/reboot":
                record["status"] = 200
                record["event"] = "reboot"
                srv.log(record)
                self.answer_json(200, {"data": {"result": {"success": True, "reboot": True}}})
            else:
                record["status"] = 404
                srv.log(record)
                self.answer_json(404, {"error": f"no such endpoint: {method} {path}"})
        finally:
            if tmp_path and os.path.exists(tmp_path):
                os.unlink(tmp_path)

    def info_document(self):
        opts = self.server.opts
        if opts.info_json is not None:
            return opts.info_json.encode("utf-8")
        info = {"serial": opts.serial, "model": opts.model, "family": "malibu", "bootVersion": opts.boot_version,
                "FWVersion": opts.os_version, "upTime": "1 hour", "upTimeSeconds": 3600,
                "ethernet": [{"interfaceName": "eth0", "ipAddress": "127.0.0.1"}]}
        doc = {"data": {"result": info}} if opts.info_format == "wrapped" else info
        return json.dumps(doc).encode("utf-8")

    def store_upload(self, tmp_path):
        srv = self.server
        boundary = Multipart.boundary_of(self.headers.get("Content-Type"))
        if boundary is None:
            return 400, {"error": "expected multipart/form-data with a boundary"}, []
        try:
            parts = Multipart.parts(tmp_path, boundary)
        except ValueError as e:
            return 400, {"error": f"malformed multipart body: {e}"}, []
        stored = []
        with open(tmp_path, "rb") as f:
            for headers, start, end in parts:
                name = Multipart.filename_of(headers.get("content-disposition"))
                if not name:
                    continue
                # The simulated card is one flat folder: nothing may escape it.
                if "/" in name or "\\" in name or name in (".", "..") or "\0" in name:
                    return 400, {"error": f"bad file name {name!r}"}, stored
                with srv.log_lock:
                    srv.upload_seq += 1
                    seq = srv.upload_seq
                part_tmp = os.path.join(srv.storage, f".part-{seq}")
                with open(part_tmp, "wb") as out:
                    copy_range(f, out, start, end - start)
                os.replace(part_tmp, os.path.join(srv.storage, name))
                stored.append({"name": name, "field": Multipart.field_of(headers.get("content-disposition")),
                               "size": end - start, "contentType": headers.get("content-type")})
        if not stored:
            return 400, {"error": "no file in upload"}, stored
        return 200, {"data": {"result": {"success": True, "results": [s["name"] for s in stored]}}}, stored


def copy_range(src, dst, offset, count):
    """Copies count bytes from offset of src to dst, inside the kernel where it can."""
    while count > 0:
        try:
            n = os.copy_file_range(src.fileno(), dst.fileno(), min(count, 1 << 30), offset)
        except (AttributeError, OSError):
            src.seek(offset)
            chunk = src.read(min(count, CHUNK))
            n = len(chunk)
            dst.write(chunk)
            dst.flush()
        if n <= 0:
            raise OSError("short copy")
        offset += n
        count -= n


def make_tls_context(workdir):
    cert = os.path.join(workdir, "cert.pem")
    key = os.path.join(workdir, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=player-sim.invalid",
                    "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(cert, key)
    return ctx


def main(argv=None):
    opts = parse_args(sys.argv[1:] if argv is None else argv)
    workdir = tempfile.mkdtemp(prefix="player-sim-")
    try:
        storage = opts.storage or os.path.join(workdir, "sd")
        os.makedirs(storage, exist_ok=True)
        log_path = opts.log or os.path.join(workdir, "log.jsonl")
        open(log_path, "a").close()
        tls = make_tls_context(workdir) if opts.https else None
        server = Simulator(opts, tls, storage, log_path)
        ready = {"port": server.server_address[1], "scheme": "https" if opts.https else "http",
                 "storage": os.path.abspath(storage), "log": os.path.abspath(log_path)}
        sys.stdout.write(json.dumps(ready) + "\n")
        sys.stdout.flush()
        try:
            server.serve_forever(poll_interval=0.2)
        except KeyboardInterrupt:
            pass
        finally:
            server.server_close()
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def stop_on_signal(signum, frame):
    raise SystemExit(0)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, stop_on_signal)
    main()
