/*
 * Runs a pulseaudio daemon with one null sink and a socket in a temporary folder, and asks it
 * things through pactl processes. The constructor starts it, and it counts as up once pactl gets
 * an answer. freeze() and thaw() suspend and resume the process, so a test can have a server that
 * exists but does not reply.
 */
#include "Support/PulseAudioServer.h"

#include "Support/EndsWithTheTest.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace larkspire::testing {

namespace {

QString socketIn(const TemporaryFolder& folder)
{
    return folder.file(QStringLiteral("native"));
}

} // namespace

PulseAudioServer::PulseAudioServer()
{
    // A loaded machine may keep a daemon from coming up in time; a fresh one usually does.
    for (int attempt = 0; attempt < 3 && !start(); ++attempt) {
        // Runs only after a failed attempt, so a daemon that answers is left alone, and after the
        // third failure none remains.
        stop();
    }
}

PulseAudioServer::~PulseAudioServer()
{
    stop();
}

bool PulseAudioServer::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Its own home and runtime folder, so it never meets the user's server.
    environment.insert(QStringLiteral("HOME"), folder_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), folder_.file(QStringLiteral("runtime")));
    environment.remove(QStringLiteral("DISPLAY"));
    // Off the session bus: every daemon there claims the one name "org.PulseAudio1",
    // so a second test's daemon would end at once while the first runs.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    daemon_.setProcessEnvironment(environment);
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithTheTest(daemon_);
    // -n skips the default startup script, so just the two modules named here are loaded at
    // startup. Staying in the foreground keeps the daemon under the process id that freeze() and
    // thaw() signal, and the idle time of -1 keeps it alive without clients.
    daemon_.start(QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error"), QStringLiteral("-L"),
            QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socketIn(folder_),
            QStringLiteral("-L"),
            QStringLiteral("module-null-sink sink_name=hudtest sink_properties=device.description=HUD-Test-Sink")});
    if (!daemon_.waitForStarted(5000)) {
        return false;
    }
    // pactl() returns nothing on failure, so any text means the server replied.
    isAnswering_ = QTest::qWaitFor([this] { return !pactl({QStringLiteral("info")}).isEmpty(); }, 15000);
    return isAnswering_;
}

void PulseAudioServer::stop()
{
    isAnswering_ = false;
    if (daemon_.state() != QProcess::NotRunning) {
        // A stopped process does not act on SIGTERM until it continues, so without this a frozen
        // daemon would sit out the 5 s and be killed.
        thaw();
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }
}

void PulseAudioServer::freeze() const
{
    // The id is 0 when nothing runs, and kill() with 0 would stop the test's own process group.
    if (daemon_.processId() > 0) {
        ::kill(pid_t(daemon_.processId()), SIGSTOP);
    }
}

void PulseAudioServer::thaw() const
{
    if (daemon_.processId() > 0) {
        ::kill(pid_t(daemon_.processId()), SIGCONT);
    }
}

void PulseAudioServer::pointAtIt() const
{
    // Changes this process's own environment, so call it before the code under test connects.
    qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socketIn(folder_)).toUtf8());
}

QString PulseAudioServer::pactl(const QStringList& arguments) const
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socketIn(folder_));
    environment.insert(QStringLiteral("HOME"), folder_.path());
    client.setProcessEnvironment(environment);
    client.start(QStringLiteral("pactl"), arguments);
    // A timeout, a crash and a nonzero exit code all end as an empty string.
    if (!client.waitForFinished(5000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(client.readAllStandardOutput());
}

QStringList PulseAudioServer::sinkVolumes() const
{
    const QString output = pactl({QStringLiteral("get-sink-volume"), QString::fromLatin1(sinkName)});
    QStringList volumes;
    static const QRegularExpression percentage(QStringLiteral("(\\d+)%"));
    for (auto it = percentage.globalMatch(output); it.hasNext();) {
        // Keeps the percent sign: "32768 / 50%" for the left channel and "65536 / 100%" for the
        // right give "50%" and "100%". A failed pactl gives an empty list.
        volumes.append(it.next().captured(0));
    }
    return volumes;
}

} // namespace larkspire::testing
