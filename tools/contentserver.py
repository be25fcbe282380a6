#!/usr/bin/env python3
"""A content server for tests and for trying the installer's download by hand.

    contentserver.py --root DIR [options]

Listens on 127.0.0.1 only, on a free port that it prints as the first line of its output, and
stops by itself after --lifetime seconds. It answers:

  GET  .../NAME[?...]                      the file NAME of DIR (only plain names in DIR)
  POST .../apps-zolt/getzipfilesize.php    form fields filename and random; the reply is
                                           "ZIPSIZE=" and the size of that file of DIR, or the
                                           reply chosen with --code or --size-reply

Options that make faults to test against:
  --code N          reply "ZIPSIZE=N" to every size query (a reply code such as 101)
  --size-reply TEXT reply TEXT as it stands
  --get-status N    answer every GET with this HTTP status and no file
  --no-length       send files without a Content-Length (the client learns no total)
  --truncate N      promise the whole file but close the connection after N bytes
  --log FILE        append one JSON line per request (method, path, fields)

Point the installer at it with VUM_CONTENT_SERVER=http://127.0.0.1:PORT and a content-info
file whose downloadbaseurl is http://127.0.0.1:PORT/vum/.
"""

import argparse
import http.server
import json
import os
import re
import sys
import threading
import urllib.parse

SIZE_QUERY_PATH = "apps-zolt/getzipfilesize.php"


def unescape(text):
    """Undoes the %XX and %uXXXX escape of the size query's filename field."""
    text = re.sub(r"%u([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)
    text = re.sub(r"%([0-9A-Fa-f]{2})", lambda m: chr(int(m.group(1), 16)), text)
    # Two UTF-16 halves written one by one come back as one character.
    return text.encode("utf-16", "surrogatepass").decode("utf-16")


def make_handler(options):
    root = os.path.realpath(options.root)
    log_lock = threading.Lock()

    def file_in_root(name):
        if not name or "/" in name or "\\" in name or name in (".", ".."):
            return None
        path = os.path.join(root, name)
        return path if os.path.isfile(path) else None

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            pass

        def record(self, method, fields=None):
            if not options.log:
                return
            with log_lock, open(options.log, "a", encoding="utf-8") as out:
                out.write(json.dumps({"method": method, "path": self.path, "fields": fields or {}}) + "\n")

        def reply(self, status, body, content_type="text/plain", length=True):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            if length:
                self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)
            self.close_connection = True

        def do_GET(self):
            self.record("GET")
            if options.get_status:
                self.reply(options.get_status, b"refused\n")
                return
            name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path.rsplit("/", 1)[-1])
            path = file_in_root(name)
            if not path:
                self.reply(404, b"not found\n")
                return
            with open(path, "rb") as f:
                data = f.read()
            if options.truncate is not None:
                self.send_response(200)
                self.send_header("Content-Type", "application/zip")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data[: options.truncate])
                self.wfile.flush()
                self.close_connection = True
                return
            self.reply(200, data, "application/zip", length=not options.no_length)

        def do_POST(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(min(length, 1 << 16)).decode("utf-8", "replace")
            fields = {k: v[0] for k, v in urllib.parse.parse_qs(body, keep_blank_values=True).items()}
            self.record("POST", fields)
            if not urllib.parse.urlsplit(self.path).path.endswith(SIZE_QUERY_PATH):
                self.reply(404, b"not found\n")
                return
            if options.size_reply is not None:
                text = options.size_reply
            elif options.code is not None:
                text = "ZIPSIZE=%d" % options.code
            else:
                path = file_in_root(unescape(fields.get("filename", "")))
                text = "ZIPSIZE=%d" % os.path.getsize(path) if path else "ERROR=no such file"
            self.reply(200, text.encode("utf-8"))

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", required=True)
    parser.add_argument("--code", type=int)
    parser.add_argument("--size-reply")
    parser.add_argument("--get-status", type=int)
    parser.add_argument("--no-length", action="store_true")
    parser.add_argument("--truncate", type=int)
    parser.add_argument("--log")
    parser.add_argument("--lifetime", type=float, default=120.0, help="seconds before it stops by itself")
    options = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(options))
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    stopper = threading.Timer(max(options.lifetime, 0.1), server.shutdown)
    stopper.daemon = True
    stopper.start()
    try:
        server.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
