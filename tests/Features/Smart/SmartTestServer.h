#pragma once

// The Smart endpoint of the tests: smart_server.py on 127.0.0.1, started by
// the test and stopped with it. The test chooses the next answers with
// setMode() and reads what the server received, signature check included.

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace larkspire::testing {

class SmartTestServer {
public:
    struct Received {
        QString path;
        bool isVerified = false;
        QByteArray body;
        QJsonObject headers;
    };

    SmartTestServer();
    ~SmartTestServer();

    bool isRunning() const { return port_ != 0; }
    const QString& failure() const { return failure_; }
    // "http://127.0.0.1:<port>", the API host setting that reaches it.
    QString apiHost() const;
    void setMode(const QByteArray& mode);
    QList<Received> received() const;

private:
    QTemporaryDir folder_;
    QProcess process_;
    quint16 port_ = 0;
    QString failure_;
};

} // namespace larkspire::testing
