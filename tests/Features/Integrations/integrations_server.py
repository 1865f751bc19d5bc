"""The providers' side in the integrations' tests: HTTPS on 127.0.0.1 with the
given certificate and key. Paths:
  /status/<code>      that status with a small JSON body
  /redirect           302 to a second server, whose hits /hits counts
  /cookie             sets a cookie; /echo answers with the request's method, headers and body
  /count/<name>       how often that name was asked for; /tally: every path's count
  /size/<bytes>       a JSON body of exactly that size; /endless never ends
  /payments           pages of payments, chosen by the bearer token (see payments())
  /api/...            the analytics services (see traffic_answers.py), also on port 443 of
                      the loopback address given as a third argument
Prints its port, then serves until it is ended (at most ten minutes)."""

import datetime
import http.server
import json
import os
import sys
import threading
import time
import urllib.parse

import traffic_answers

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "Support"))
from https_test_server import JsonHandler, tls_server  # noqa: E402

counts = {}
lock = threading.Lock()


def count(name):
    with lock:
        counts[name] = counts.get(name, 0) + 1
        return counts[name]


def payment(identifier, created, amount=1000, currency="USD", status="succeeded"):
    item = {"payment_id": identifier, "created_at": created, "currency": currency, "total_amount": amount}
    if status is not None:
        item["status"] = status
    return item


def payments(scenario, query):
    """The page for a scenario (the token) and the query's page_number."""
    page = int(query.get("page_number", ["0"])[0])
    start = query.get("created_at_gte", [""])[0]
    # A minute into the range.
    first = datetime.datetime.strptime(start, "%Y-%m-%dT%H:%M:%SZ") + datetime.timedelta(minutes=1)
    day = first.strftime("%Y-%m-%dT%H:%M:%SZ")
    if scenario == "pages-103":
        size = 100 if page == 0 else 3
        return {"items": [payment("p%d-%d" % (page, index), day, 100) for index in range(size)]}
    if scenario == "repeated":
        return {"items": [payment("p%d" % index, day) for index in range(100)] if page == 0
                else [payment("p99", day)]}
    if scenario == "full":
        return {"items": [payment("p%d-%d" % (page, index), day) for index in range(100)]}
    if scenario == "fractional":
        return {"items": [payment("p1", day, 12.5)]}
    if scenario == "no-zone":
        return {"items": [payment("p1", day[:10] + " " + day[11:19])]}
    if scenario == "lower-case":
        return {"items": [payment("p1", day, 500, "usd")]}
    if scenario == "mixed":
        return {"items": [payment("p1", day, 1000), payment("p2", day, 250),
                          payment("p3", day, 999, "EUR", "failed"), payment("p4", day, 999, "XYZ", None),
                          payment("p5", day[:19] + ".123Z", 5, "EUR")]}
    if scenario == "empty":
        return {"items": []}
    return None


class Handler(JsonHandler):
    redirect_port = 0

    def respond(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        received = self.rfile.read(length).decode() if length else None
        url = urllib.parse.urlparse(self.path)
        path = url.path
        query = urllib.parse.parse_qs(url.query)
        token = self.headers.get("Authorization", "")[len("Bearer "):]
        count(path)
        traffic = traffic_answers.answer(self.command, path, query, token, received)
        if traffic is not None:
            self.answer(traffic[0], json.dumps(traffic[1]).encode())
            return
        if path.startswith("/status/"):
            self.answer(int(path[8:]), b'{"ok": true}')
        elif path == "/redirect":
            self.answer(302, b"{}", [("Location", "https://127.0.0.1:%d/counted" % Handler.redirect_port)])
        elif path == "/counted":
            self.answer(200, b'{"ok": true}')
        elif path == "/hits":
            self.answer(200, json.dumps({"hits": counts.get("/counted", 0)}).encode())
        elif path == "/cookie":
            self.answer(200, b"{}", [("Set-Cookie", "session=kept; Path=/")])
        elif path == "/echo":
            # Header names hold in any case; Qt 6.8 sends them in lower case.
            headers = {name.lower(): value for name, value in self.headers.items()}
            self.answer(200, json.dumps({"method": self.command, "headers": headers, "body": received}).encode())
        elif path == "/tally":
            self.answer(200, json.dumps(counts).encode())
        elif path.startswith("/count/"):
            self.answer(200, json.dumps({"count": counts[path]}).encode())
        elif path.startswith("/size/"):
            size = int(path[6:])
            self.answer(200, b'{"a":"' + b"x" * (size - 8) + b'"}')
        elif path == "/endless":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            chunk = b" " * 65536
            deadline = time.time() + 60
            try:
                self.wfile.write(b"1\r\n[\r\n")
                while time.time() < deadline:
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
            except OSError:
                pass
            self.close_connection = True
        elif path == "/payments":
            page = payments(token, query)
            if page is None:
                self.answer(401, b"{}")
            else:
                self.answer(200, json.dumps(page).encode())
        else:
            self.answer(404, b"{}")

    do_GET = respond
    do_POST = respond


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A client that hangs up mid-answer (the body limits) is expected.
        pass


def serve(server):
    server.serve_forever()


def main():
    certificate, key = sys.argv[1], sys.argv[2]
    servers = [tls_server(Handler, certificate, key, server_class=Server) for _ in range(2)]
    Handler.redirect_port = servers[1].server_address[1]
    if len(sys.argv) > 3:
        servers.append(tls_server(Handler, certificate, key, (sys.argv[3], 443)))
    for server in servers:
        threading.Thread(target=serve, args=(server,), daemon=True).start()
    print(servers[0].server_address[1], flush=True)
    time.sleep(600)


main()
