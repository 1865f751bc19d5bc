#!/usr/bin/env python3
"""A web server on 127.0.0.1 for the tests that drive a real browser.

Prints its port, then serves until it is ended:
  /download/<name>      <size> bytes of zeros as the attachment <name>, at <rate> bytes a second
  /notification.html    a page that shows the web notification ?title=…&body=… once it may
Arguments: size rate.
"""
import http.server
import json
import sys
import time
import urllib.parse

SIZE = int(sys.argv[1])
RATE = int(sys.argv[2])
CHUNK = 64 * 1024

PAGE = """<!doctype html><html><head><meta charset="utf-8"><title>waiting</title></head><body><script>
const note = %s;
function show() { new Notification(note.title, {body: note.body}); document.title = "shown"; }
if (Notification.permission === "granted") show();
else Notification.requestPermission().then(p => { document.title = p; if (p === "granted") show(); });
</script></body></html>"""


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path.startswith("/download/"):
            self.download(urllib.parse.unquote(url.path[len("/download/"):]))
        elif url.path == "/notification.html":
            query = urllib.parse.parse_qs(url.query)
            note = {"title": query.get("title", [""])[0], "body": query.get("body", [""])[0]}
            # JSON in the script: "</" could end it.
            self.reply(PAGE % json.dumps(note).replace("</", "<\\/"))
        else:
            self.send_error(404)

    def reply(self, text):
        body = text.encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def download(self, name):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(SIZE))
        self.send_header("Content-Disposition", 'attachment; filename="%s"' % name.replace('"', ""))
        self.end_headers()
        sent = 0
        try:
            while sent < SIZE:
                count = min(CHUNK, SIZE - sent)
                self.wfile.write(b"\0" * count)
                sent += count
                time.sleep(count / RATE)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def log_message(self, *arguments):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
