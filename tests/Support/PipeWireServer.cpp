/*
 * Runs a pipewire daemon whose socket lies in a temporary runtime folder, and steers clients there
 * through their environment. The folder lasts as long as the object, so the socket path stays the
 * same over restarts and pointAtIt() may come before start().
 */
#include "Support/PipeWireServer.h"

#include "Support/EndsWithTheTest.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace larkspire::testing {

PipeWireServer::PipeWireServer() = default;

PipeWireServer::~PipeWireServer()
{
    stop();
    if (isPointedAt_) {
        // Unset and set-but-empty are different states, so the flag decides which one comes back.
        if (hadRuntimeBefore_) {
            qputenv("PIPEWIRE_RUNTIME_DIR", runtimeBefore_);
        } else {
            qunsetenv("PIPEWIRE_RUNTIME_DIR");
        }
    }
}

QProcessEnvironment PipeWireServer::clientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), runtime_.path());
    // An inherited remote name could lead the client to a socket other than this one.
    environment.remove(QStringLiteral("PIPEWIRE_REMOTE"));
    return environment;
}

void PipeWireServer::pointAtIt()
{
    // Only the first call saves the old value; a second would save this server's own folder as the
    // one to restore.
    if (!isPointedAt_) {
        isPointedAt_ = true;
        hadRuntimeBefore_ = qEnvironmentVariableIsSet("PIPEWIRE_RUNTIME_DIR");
        runtimeBefore_ = qgetenv("PIPEWIRE_RUNTIME_DIR");
    }
    qputenv("PIPEWIRE_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
}

bool PipeWireServer::start()
{
    // Also removes a leftover socket file, which the existence check below would otherwise take
    // for the new daemon's.
    stop();
    daemon_.setProcessEnvironment(clientEnvironment());
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_.setStandardOutputFile(QProcess::nullDevice());
    endWithTheTest(daemon_);
    daemon_.start(QStringLiteral("pipewire"), {});
    if (!daemon_.waitForStarted(5000)) {
        return false;
    }
    return QTest::qWaitFor([this] { return QFileInfo::exists(socketPath()); }, 10000);
}

void PipeWireServer::stop()
{
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }
    // A daemon that was killed leaves its socket file; a new one makes its own.
    QFile::remove(socketPath());
    QFile::remove(socketPath() + QStringLiteral(".lock"));
}

} // namespace larkspire::testing
