#!/usr/bin/env python3
"""Fixture web server of the harvest tests: serves the files of one folder over HTTP on 127.0.0.1.

Start: python3 fixture_site_server.py FOLDER
  Binds a free port and prints "PORT <n>" as its first line. Ends when its standard input closes
  (the test process ended) or on SIGTERM. A missing file is answered 404. The target of every
  request is appended to FOLDER/../requests.log, one line each, before the answer is sent.
"""
import functools
import os
import sys
import threading
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer


class Handler(SimpleHTTPRequestHandler):
    log_path = None

    def send_head(self):
        with open(Handler.log_path, "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        return super().send_head()

    def log_message(self, *args):
        pass


def main():
    folder = os.path.abspath(sys.argv[1])
    Handler.log_path = os.path.join(os.path.dirname(folder), "requests.log")
    server = ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()  # returns when the test process closes our input
    server.shutdown()


if __name__ == "__main__":
    main()
