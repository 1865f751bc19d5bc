/*
 * Runs a Python script as a child process and talks to it through two files in a temporary folder
 * and its standard output. The constructor blocks until the script has printed its port or has
 * failed, after which isRunning() and failure() tell which. From then on setMode() rewrites the
 * mode file, and received() reads the log file.
 */
#include "SmartTestServer.h"

#include <QFile>
#include <QJsonDocument>

namespace larkspire::testing {

SmartTestServer::SmartTestServer()
{
    // Written before the process starts, so the mode file is already there when the script runs.
    setMode("good");
    process_.setProgram(QStringLiteral("python3"));
    // -u turns off Python's output buffering, so the port line reaches the pipe at once.
    process_.setArguments({QStringLiteral("-u"), QStringLiteral(LARKSPIRE_SMART_SERVER_SCRIPT),
        folder_.filePath(QStringLiteral("mode")), folder_.filePath(QStringLiteral("log"))});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(5000)) {
        failure_ = QStringLiteral("python3 did not start");
        return;
    }
    // A loaded machine may take long to start the interpreter.
    while (!process_.canReadLine() && process_.waitForReadyRead(60000)) {
    }
    // An empty line, as after an early end or a timeout, fails to convert, and so does a number
    // above 65535. Zero is refused because port_ uses it for "not running".
    bool isNumber = false;
    const quint16 port = QString::fromLatin1(process_.readLine().trimmed()).toUShort(&isNumber);
    if (!isNumber || port == 0) {
        failure_ = QStringLiteral("the Smart test server did not announce its port");
        return;
    }
    port_ = port;
}

SmartTestServer::~SmartTestServer()
{
    // Ended and waited for before folder_ removes the files the process works with.
    process_.kill();
    process_.waitForFinished(5000);
}

QString SmartTestServer::apiHost() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

void SmartTestServer::setMode(const QByteArray& mode)
{
    QFile file(folder_.filePath(QStringLiteral("mode")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(mode + '\n');
    }
}

QList<SmartTestServer::Received> SmartTestServer::received() const
{
    // Reads the whole log anew, so the list covers everything logged so far, not just what came
    // since the last call. Without a log file it is empty.
    QList<Received> all;
    QFile file(folder_.filePath(QStringLiteral("log")));
    if (!file.open(QIODevice::ReadOnly)) {
        return all;
    }
    while (!file.atEnd()) {
        // One JSON object per line; a line that does not parse gives an entry with empty fields
        // that counts as not verified.
        const QJsonObject record = QJsonDocument::fromJson(file.readLine()).object();
        all.append({record.value(QStringLiteral("path")).toString(), record.value(QStringLiteral("verified")).toBool(),
            record.value(QStringLiteral("raw")).toString().toUtf8(),
            record.value(QStringLiteral("headers")).toObject()});
    }
    return all;
}

} // namespace larkspire::testing
