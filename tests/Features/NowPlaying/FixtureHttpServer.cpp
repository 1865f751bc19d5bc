/*
 * Answers HTTP requests on a loopback port with set answers and records the requests for the test.
 * Bytes gather in a property on their own socket, so connections don't mix; serve() runs on every
 * arrival and answers once headers and body are complete. The body goes out whole or through
 * drip(), then the connection closes. Signals and timers drive it, so the event loop must run.
 */
#include "FixtureHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace larkspire::testing {

FixtureHttpServer::FixtureHttpServer()
{
    // Port 0 lets the system pick a free port, which address() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl FixtureHttpServer::address() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
}

QStringList FixtureHttpServer::targets() const
{
    QStringList targets;
    for (const Request& request : requests_) {
        targets.append(request.target);
    }
    return targets;
}

void FixtureHttpServer::serve(QTcpSocket* socket)
{
    const QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    const qsizetype headerEnd = received.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return;
    }
    const QList<QByteArray> lines = received.left(headerEnd).split('\n');
    Request request;
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            contentLength = value.toLongLong();
        } else if (name == "authorization") {
            request.authorization = value;
        }
    }
    // The 4 is the blank line's length: with headerEnd 80 and a 10-byte body, this waits for 94
    // bytes.
    if (received.size() < headerEnd + 4 + contentLength) {
        return;
    }
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = QString::fromLatin1(requestLine.value(1));
    request.body = received.mid(headerEnd + 4, contentLength);
    requests_.append(request);
    // Answers are looked up without the query, so /a?x=1 finds /a, while the recorded target keeps
    // it.
    const QString path = QUrl(request.target).path(QUrl::FullyEncoded);
    const Answer answer = answers_.value(path, Answer {404, QByteArrayLiteral("{\"message\":\"not found\"}")});
    socket->write("HTTP/1.1 " + QByteArray::number(answer.status)
        + " Fixture\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n");
    if (answer.dripIntervalMs > 0) {
        drip(socket, answer.body, answer.dripIntervalMs);
        return;
    }
    socket->write(answer.body);
    socket->disconnectFromHost();
}

void FixtureHttpServer::drip(QTcpSocket* socket, QByteArray rest, int intervalMs)
{
    if (rest.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    socket->write(rest.left(1));
    // With the socket as context, a pending step is dropped if the socket is deleted. Three bytes
    // at 50 ms leave at about 0, 50 and 100, and the close follows at 150.
    QTimer::singleShot(
        intervalMs, socket, [this, socket, rest = rest.mid(1), intervalMs] { drip(socket, rest, intervalMs); });
}

} // namespace larkspire::testing
