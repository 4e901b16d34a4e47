#!/usr/bin/env python3
"""The reader's backend, for the start-up scenarios: its update check, and the content database
it offers.

    content_backend.py PORT LOG none
    content_backend.py PORT LOG VERSION trickle
    content_backend.py PORT LOG VERSION FILE

With "none" the update check offers nothing newer. Otherwise it offers VERSION at
/content/main.db, which either trickles (announces 4 MB, then sends 4 bytes every half second)
or serves FILE. Every request is written to LOG as "METHOD PATH" as it arrives.
"""

import http.server
import json
import sys
import time

port, log_path, version = int(sys.argv[1]), sys.argv[2], sys.argv[3]
body = None if version == "none" else sys.argv[4]
announced_length = 4 * 1024 * 1024


class Backend(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(log_path, "a") as log:
            log.write(f"GET {self.path}\n")
        path = self.path.split("?")[0]
        if path == "/api/offline/check-database-updates":
            self.answer_check()
        elif path == "/content/main.db" and body == "trickle":
            self.trickle()
        elif path == "/content/main.db" and body:
            with open(body, "rb") as file:
                self.send("application/octet-stream", file.read())
        else:
            self.send("text/plain", b"not found", 404)

    def answer_check(self):
        offer = {}
        if body:
            host = self.headers.get("Host")
            offer = {"download_link": f"http://{host}/content/main.db", "version": version}
        self.send("application/json", json.dumps(offer).encode())

    def send(self, content_type, data, status=200):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def trickle(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(announced_length))
        self.end_headers()
        try:
            for _ in range(announced_length // 4):
                self.wfile.write(b"SQLi")
                self.wfile.flush()
                time.sleep(0.5)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the reader gave up on it


http.server.ThreadingHTTPServer(("127.0.0.1", port), Backend).serve_forever()
