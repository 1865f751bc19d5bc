"""The weather endpoint of the tests: HTTPS on 127.0.0.1 with the given
certificate. The city names the answer:
  ok, status-<code>, retry-<Retry-After value>, size-<bytes>, endless, stall,
  trickle (200, a byte every half second), failing-<code>-endless and
  failing-<code>-trickle (that status with "Retry-After: 120" and such a body),
  null, string, days-<count>
Prints its port, then serves until it is ended (at most ten minutes)."""

import json
import os
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "Support"))
from https_test_server import JsonHandler, tls_server  # noqa: E402


def snapshot(days=3):
    now = time.time()
    return {
        "city": "Lisbon", "country": "Portugal", "temperatureC": 21.5, "feelsLikeC": 20.4,
        "humidity": 64.9, "windKph": 12.99, "condition": "Partly cloudy",
        "observedAt": now - 60, "fetchedAt": now - 30, "expiresAt": now + 1800,
        "days": [{"date": "2025-03-0%d" % (3 + index), "minimumC": 12, "maximumC": 22.5,
                  "condition": "Light rain shower"} for index in range(days)],
    }


class Handler(JsonHandler):
    def stream(self, status, kind, headers):
        """A chunked body for 30 s: endless (as fast as it goes), trickle (a
        byte every half second) or stall (nothing after the first chunk)."""
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Transfer-Encoding", "chunked")
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        deadline = time.time() + 30
        chunk = b" " * 4096
        try:
            self.wfile.write(b"%x\r\n{%s\r\n" % (len(chunk) + 1, chunk))
            while time.time() < deadline:
                if kind == "endless":
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
                    continue
                time.sleep(0.5)
                if kind == "trickle":
                    self.wfile.write(b"1\r\n \r\n")
                    self.wfile.flush()
        except OSError:
            pass

    def do_GET(self):
        query = urllib.parse.parse_qs(urllib.parse.urlparse(self.path).query)
        city = query.get("city", [""])[0]
        body = json.dumps(snapshot()).encode()
        if city == "ok":
            self.answer(200, body)
        elif city.startswith("status-"):
            self.answer(int(city[7:]), body if city[7:] != "204" else b"")
        elif city.startswith("retry-"):
            self.answer(500, b"{}", [("Retry-After", city[6:])])
        elif city.startswith("size-"):
            size = int(city[5:])
            self.answer(200, body[:-1] + b" " * (size - len(body)) + b"}")
        elif city in ("endless", "stall", "trickle"):
            self.stream(200, city, [])
        elif city.startswith("failing-"):
            _, code, kind = city.split("-")
            self.stream(int(code), kind, [("Retry-After", "120")])
        elif city == "null":
            data = snapshot()
            data["temperatureC"] = None
            self.answer(200, json.dumps(data).encode())
        elif city == "string":
            data = snapshot()
            data["temperatureC"] = "21"
            self.answer(200, json.dumps(data).encode())
        elif city.startswith("days-"):
            self.answer(200, json.dumps(snapshot(int(city[5:]))).encode())
        else:
            self.answer(404, b"{}")


def main():
    server = tls_server(Handler, sys.argv[1], sys.argv[2])
    print(server.server_address[1], flush=True)
    threading.Timer(600, server.shutdown).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
