#pragma once

// A plain HTTP server on the loopback interface that answers each path with
// a fixed status and body (404 for any other path) and records every request.
// An answer with a drip interval sends its body one byte per interval, as a
// server would that holds its clients as long as it can.

#include <QHash>
#include <QList>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace larkspire::testing {

class FixtureHttpServer : public QObject {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        int dripIntervalMs = 0;
    };
    struct Request {
        QByteArray method;
        // The path with its query, as sent.
        QString target;
        QByteArray authorization;
        QByteArray body;
    };

    FixtureHttpServer();

    QUrl address() const;
    // Answers requests for `path` (without query, percent-encoded as sent).
    void answer(const QString& path, Answer answer) { answers_.insert(path, std::move(answer)); }
    const QList<Request>& requests() const { return requests_; }
    QStringList targets() const;

private:
    void serve(QTcpSocket* socket);
    void drip(QTcpSocket* socket, QByteArray rest, int intervalMs);

    QTcpServer server_;
    QHash<QString, Answer> answers_;
    QList<Request> requests_;
};

} // namespace larkspire::testing
