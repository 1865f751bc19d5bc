#!/usr/bin/env python3
"""The app server's Smart endpoint as the tests need it, on 127.0.0.1.

Every request is checked: the canonical message is rebuilt from the body and
the path, and its signature verified with the envelope's public key. One JSON
line per request goes to the log file. The answer follows the mode file's
first line, read at each request:

  good, good_snake, offline_state, empty_object, only_priority, not_json,
  wrong_types, no_title, oversize, empty_body, slow, redirect,
  flood_declared (declares 3 GB), flood (no length, ends with the connection),
  status <code> [<Retry-After value>]

A flood sends as fast as the client takes it, at most 1 GiB in 10 seconds.
"""

import base64
import json
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from cryptography.exceptions import InvalidSignature
from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.hazmat.primitives.asymmetric.utils import encode_dss_signature

CONTEXT_TAG = "Larkspire-Smart-Proof-v1"


def b64(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


def canonical_message(path, body):
    proof = body["device_proof"]
    state = body["state"]
    source = state.get("source_app")
    lines = [CONTEXT_TAG, "POST", path, str(proof["timestamp"]), proof["nonce"], body["app_version"],
             body["app_build"], body["device_id"], b64(state["text"]),
             "null" if source is None else b64(source), str(len(state["local_hints"]))]
    lines += [b64(hint) for hint in state["local_hints"]]
    return "\n".join(lines).encode("utf-8")


def verified(path, body):
    proof = body["device_proof"]
    point = base64.b64decode(proof["public_key"])
    raw = base64.b64decode(proof["signature"])
    if len(proof["public_key"]) != 88 or len(proof["signature"]) != 88 or len(raw) != 64 or point[0] != 4:
        return False
    key = ec.EllipticCurvePublicKey.from_encoded_point(ec.SECP256R1(), point)
    signature = encode_dss_signature(int.from_bytes(raw[:32], "big"), int.from_bytes(raw[32:], "big"))
    try:
        key.verify(signature, canonical_message(path, body), ec.ECDSA(hashes.SHA256()))
        return True
    except InvalidSignature:
        return False


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def flood(self, declared):
        self.send_response(200)
        if declared:
            self.send_header("Content-Length", str(3 * 1000 ** 3))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        chunk = b" " * (1024 * 1024)
        deadline = time.monotonic() + 10
        try:
            for _ in range(1024):
                if time.monotonic() > deadline:
                    break
                self.wfile.write(chunk)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_POST(self):
        raw = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        body = json.loads(raw)
        record = {
            "path": self.path,
            "verified": verified(self.path, body),
            "raw": raw.decode("utf-8"),
            # Header names hold in any case; Qt 6.8 sends them in lower case.
            "headers": {name.lower(): value for name, value in self.headers.items()},
        }
        with open(self.server.log_path, "a", encoding="utf-8") as log:
            log.write(json.dumps(record) + "\n")
        with open(self.server.mode_path, encoding="utf-8") as mode_file:
            mode = mode_file.readline().split()
        name = mode[0] if mode else "good"
        decision = {"semanticType": "invoice number", "bestAction": {"id": "open_url", "title": "Go"},
                    "confidence": 1.7, "actionable": 0.8, "attention": -0.2, "questionSchemaVersion": "1"}
        if name == "good":
            self.answer(200, json.dumps(decision).encode())
        elif name == "good_snake":
            self.answer(200, json.dumps({"semantic_type": "tracking", "best_action": {"id": "search", "title": "S",
                                         "is_destructive": True}, "semantic_priority": 0.5}).encode())
        elif name == "offline_state":
            self.answer(200, json.dumps({"confidence": 0.5, "providerState": "offline"}).encode())
        elif name == "empty_object":
            self.answer(200, b"{}")
        elif name == "only_priority":
            self.answer(200, b'{"semanticPriority": 0.4}')
        elif name == "not_json":
            self.answer(200, b"<html>hello</html>")
        elif name == "wrong_types":
            self.answer(200, b'{"confidence": "high", "semanticType": 4}')
        elif name == "no_title":
            self.answer(200, b'{"bestAction": {"id": "open_url"}}')
        elif name == "oversize":
            padding = "x" * (70 * 1024)
            self.answer(200, json.dumps({"semanticType": padding}).encode())
        elif name == "empty_body":
            self.answer(200)
        elif name == "slow":
            time.sleep(6)
            self.answer(200, json.dumps(decision).encode())
        elif name in ("flood_declared", "flood"):
            self.flood(name == "flood_declared")
        elif name == "redirect":
            port = self.server.server_address[1]
            self.answer(307, headers=[("Location", "http://127.0.0.2:%d/v1/smart/evaluate" % port)])
        elif name == "status":
            headers = [("Retry-After", " ".join(mode[2:]))] if len(mode) > 2 else []
            self.answer(int(mode[1]), headers=headers)
        else:
            self.answer(500)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.mode_path = sys.argv[1]
    server.log_path = sys.argv[2]
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
