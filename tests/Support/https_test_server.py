"""What the tests' HTTPS servers share: a request handler that answers JSON,
and threading servers behind TLS with the certificate and key the test made
(see HttpsTestServer.h). A server script imports it after putting this folder
on its path:
  sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "Support"))"""

import http.server
import ssl


class JsonHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *arguments):
        pass

    def answer(self, status, body, headers=()):
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)


def tls_server(handler, certificate, key, address=("127.0.0.1", 0), server_class=http.server.ThreadingHTTPServer):
    """A server of `server_class` on `address` whose connections are TLS with the given certificate."""
    server = server_class(address, handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    return server
