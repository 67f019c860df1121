#!/usr/bin/env python3
"""Test HTTP server: a real server process on 127.0.0.1 whose answers the tests choose per URL.

Start: python3 test_http_server.py [--log FILE]
  It binds a free port and prints "PORT <n>" as its first line on stdout. It ends when its
  standard input closes (the test process ended) or on SIGTERM. With --log, the target of every
  request (path and query exactly as received) is appended to FILE as one line before the answer
  is sent, so a client that has its answer also finds its request in the log.

URL language: any path; the query chooses the answer (parameters may be combined):
  delay=MS      wait MS milliseconds before answering anything (a stall before the response)
  status=N      answer with HTTP status N (default 200)
  text=T        the page text (default "体育新闻：中国队获胜"); the page is
                <html><head>META<title>T</title></head><body>T</body></html>
  raw=1         the body is T alone, without the HTML around it
  charset=C     encode the body in C, a Python codec name such as utf-8, gbk, gb2312 (default utf-8)
  declare=D     where the charset is declared: header (Content-Type, the default), meta
                (<meta http-equiv="Content-Type" ... charset=C> as META) or none
  size=N        pad the body with "a" up to N bytes
  stall=MS      send the headers and half of the body, wait MS milliseconds, then send the rest
  reset=1       read the request, then reset the connection without answering
  redirect=N    answer 302 to the same URL with redirect=N-1, until N is 0
  gzip=1        gzip the body when the request accepts gzip (Content-Encoding: gzip)
  fail=N        the first N requests for this exact target are answered with status 500
  type=T        the Content-Type header is T (pictures, style sheets); the charset is not added
  id=X          ignored; makes otherwise equal URLs distinct
"""
import argparse
import gzip
import socket
import struct
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlencode, urlsplit

DEFAULT_TEXT = "体育新闻：中国队获胜"


class State:
    lock = threading.Lock()
    failures = {}
    log_path = None


def log_request(target):
    if State.log_path:
        with State.lock, open(State.log_path, "a", encoding="utf-8") as log:
            log.write(target + "\n")


def take_failure(target, allowed):
    with State.lock:
        used = State.failures.get(target, 0)
        State.failures[target] = used + 1
        return used < allowed


def page_body(q):
    text = q.get("text", DEFAULT_TEXT)
    charset = q.get("charset", "utf-8")
    declare = q.get("declare", "header")
    if q.get("raw") == "1":
        html = text
    else:
        meta = ""
        if declare == "meta":
            meta = '<meta http-equiv="Content-Type" content="text/html; charset=%s">' % charset
        html = "<html><head>%s<title>%s</title></head><body>%s</body></html>" % (meta, text, text)
    body = html.encode(charset)
    size = int(q.get("size", "0"))
    if size > len(body):
        body += b"a" * (size - len(body))
    content_type = "text/html; charset=%s" % charset if declare == "header" else "text/html"
    return body, q.get("type", content_type)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        log_request(self.path)
        parts = urlsplit(self.path)
        q = {k: v[-1] for k, v in parse_qs(parts.query, keep_blank_values=True).items()}
        time.sleep(int(q.get("delay", "0")) / 1000.0)
        if q.get("reset") == "1":
            self.reset()
            return
        redirect = int(q.get("redirect", "0"))
        if redirect > 0:
            q["redirect"] = str(redirect - 1)
            self.send_plain(302, {"Location": parts.path + "?" + urlencode(q)})
            return
        status = int(q.get("status", "200"))
        if take_failure(self.path, int(q.get("fail", "0"))):
            status = 500
        body, content_type = page_body(q)
        headers = {"Content-Type": content_type}
        if q.get("gzip") == "1" and "gzip" in self.headers.get("Accept-Encoding", ""):
            body = gzip.compress(body)
            headers["Content-Encoding"] = "gzip"
        self.send_body(status, headers, body, int(q.get("stall", "0")))

    def send_plain(self, status, headers):
        self.send_body(status, headers, b"", 0)

    def send_body(self, status, headers, body, stall_ms):
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        half = len(body) // 2 if stall_ms else len(body)
        self.wfile.write(body[:half])
        if stall_ms:
            self.wfile.flush()
            time.sleep(stall_ms / 1000.0)
            self.wfile.write(body[half:])

    def reset(self):
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.close_connection = True


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that gives up (time-out, size limit, cancel) is part of the tests, not a fault.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def exit_when_parent_ends():
    sys.stdin.read()
    import os
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log")
    State.log_path = parser.parse_args().log
    server = Server(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.server_address[1], flush=True)
    threading.Thread(target=exit_when_parent_ends, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
