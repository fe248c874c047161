#!/usr/bin/python3
"""A mail relay for tests: SMTP with TLS from the first byte (SMTPS) and
authentication, on 127.0.0.1 only, built on aiosmtpd. It also parses messages
with Python's own e-mail package, so tests check our messages against a parser
that is not ours.

serve --cert PEM --key PEM --user U --password P --out DIR [--mechanisms PLAIN,LOGIN,CRAM-MD5] [--port N]
    Listens on 127.0.0.1 (port 0 = chosen by the system) and prints the port on
    the first line of standard output once it accepts connections. It ends on
    SIGTERM or when its standard input is closed (so it never outlives the test).
    Only the mechanisms named are offered (default PLAIN,LOGIN); CRAM-MD5 is
    offered but always refused, to show which mechanism a client picks.
    Every AUTH attempt is appended to DIR/auth.jsonl as
      {"mechanism": ..., "login": ..., "success": bool}
    Every accepted message is written to DIR/msg-<n>.eml (raw bytes as received)
    and DIR/msg-<n>.json: {"mailFrom", "rcptTos", "login", "message": <summary>}.
    MAIL is refused until the client has authenticated.

parse FILE
    Prints the summary of the message in FILE as JSON.

Summary of a message:
  {"headers": {name: [decoded values]} for Date, Message-ID, From, To, Reply-To,
               Subject, MIME-Version, Bcc, Cc,
   "addresses": {"From"|"To"|"Reply-To": [{"name", "address"}]},
   "dateValid": bool, "contentType": "multipart/mixed",
   "parts": [{"contentType", "params", "disposition", "filename",
              "transferEncoding", "content" (decoded bytes as UTF-8)}],
   "defects": [texts], "maxLineLength": n, "bareLineFeeds": n}
"""
import argparse
import asyncio
import logging
import email.policy
import email.utils
import json
import os
import signal
import ssl
import sys
import warnings
from email.parser import BytesParser

from aiosmtpd.smtp import SMTP, AuthResult


def summarize(raw: bytes) -> dict:
    msg = BytesParser(policy=email.policy.default).parsebytes(raw)
    defects = [repr(d) for d in msg.defects]
    headers = {}
    addresses = {}
    for name in ["Date", "Message-ID", "From", "To", "Reply-To", "Subject", "MIME-Version", "Bcc", "Cc"]:
        values = msg.get_all(name) or []
        headers[name] = [str(v) for v in values]
        for v in values:
            defects += [f"{name}: {d!r}" for d in getattr(v, "defects", [])]
        if name in ("From", "To", "Reply-To"):
            addresses[name] = [
                {"name": a.display_name, "address": a.addr_spec}
                for v in values
                for a in v.addresses
            ]
    date_valid = False
    if headers["Date"]:
        try:
            date_valid = email.utils.parsedate_to_datetime(headers["Date"][0]) is not None
        except (TypeError, ValueError):
            date_valid = False
    parts = []
    if msg.is_multipart():
        for part in msg.iter_parts():
            defects += [repr(d) for d in part.defects]
            payload = part.get_payload(decode=True) or b""
            ct = part["Content-Type"]
            parts.append({
                "contentType": part.get_content_type(),
                "params": dict(ct.params) if ct is not None else {},
                "disposition": part.get_content_disposition(),
                "filename": part.get_filename(),
                "transferEncoding": part.get("Content-Transfer-Encoding"),
                "content": payload.decode("utf-8", "replace"),
            })
    lines = raw.split(b"\r\n")
    return {
        "headers": headers,
        "addresses": addresses,
        "dateValid": date_valid,
        "contentType": msg.get_content_type(),
        "parts": parts,
        "defects": defects,
        "maxLineLength": max((len(l) for l in lines), default=0),
        "bareLineFeeds": sum(l.count(b"\n") for l in lines),
    }


class Handler:
    def __init__(self, out_dir: str):
        self.out_dir = out_dir
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.out_dir, f"msg-{self.count}")
        raw = envelope.original_content
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        auth = session.auth_data
        record = {
            "mailFrom": envelope.mail_from,
            "rcptTos": list(envelope.rcpt_tos),
            "login": auth.login.decode("utf-8", "replace") if auth is not None else None,
            "message": summarize(raw),
        }
        tmp = base + ".json.tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.replace(tmp, base + ".json")
        return "250 2.0.0 OK"


class CramHandler(Handler):
    # Offered so that a client's choice among mechanisms shows; never succeeds.
    async def auth_CRAM__MD5(self, server, args):
        self_log(self.out_dir, "CRAM-MD5", None, False)
        return AuthResult(success=False, handled=False)


def self_log(out_dir, mechanism, login, success):
    with open(os.path.join(out_dir, "auth.jsonl"), "a", encoding="utf-8") as f:
        f.write(json.dumps({"mechanism": mechanism, "login": login, "success": success}) + "\n")


def serve(args) -> None:
    # aiosmtpd warns about AUTH without STARTTLS; here TLS wraps the whole connection.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    mechanisms = [m.strip().upper() for m in args.mechanisms.split(",") if m.strip()]
    handler = (CramHandler if "CRAM-MD5" in mechanisms else Handler)(args.out)
    excluded = [m for m in ("PLAIN", "LOGIN") if m not in mechanisms]

    def authenticator(server, session, envelope, mechanism, auth_data):
        login = auth_data.login.decode("utf-8", "replace")
        ok = auth_data.login == args.user.encode() and auth_data.password == args.password.encode()
        self_log(args.out, mechanism, login, ok)
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)

    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(args.cert, args.key)

    def factory():
        # The connection is already TLS, which aiosmtpd cannot see, so it must
        # not insist on STARTTLS before offering AUTH.
        return SMTP(handler, authenticator=authenticator, auth_required=True, auth_require_tls=False,
                    auth_exclude_mechanism=excluded, hostname="relay.test")

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(factory, host="127.0.0.1", port=args.port, ssl=ctx))
    port = server.sockets[0].getsockname()[1]
    stop = loop.create_future()

    def on_stdin():
        if not os.read(sys.stdin.fileno(), 4096) and not stop.done():
            stop.set_result(None)

    loop.add_reader(sys.stdin.fileno(), on_stdin)
    loop.add_signal_handler(signal.SIGTERM, lambda: stop.done() or stop.set_result(None))
    print(port, flush=True)
    loop.run_until_complete(stop)
    server.close()
    loop.run_until_complete(server.wait_closed())
    loop.close()


def main() -> None:
    p = argparse.ArgumentParser()
    sub = p.add_subparsers(dest="cmd", required=True)
    s = sub.add_parser("serve")
    s.add_argument("--cert", required=True)
    s.add_argument("--key", required=True)
    s.add_argument("--user", required=True)
    s.add_argument("--password", required=True)
    s.add_argument("--out", required=True)
    s.add_argument("--mechanisms", default="PLAIN,LOGIN")
    s.add_argument("--port", type=int, default=0)
    q = sub.add_parser("parse")
    q.add_argument("file")
    args = p.parse_args()
    if args.cmd == "serve":
        serve(args)
    else:
        with open(args.file, "rb") as f:
            json.dump(summarize(f.read()), sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
