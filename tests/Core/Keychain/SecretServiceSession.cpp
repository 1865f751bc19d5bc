/*
 * Runs a dbus-daemon and, on that bus, a gnome-keyring-daemon, both with their folders in a
 * temporary home, and points the process's bus address at them while the object lives. The
 * constructor depends on its order: folders, bus, address, keyring daemon, then the wait for its
 * name. A step that fails leaves its reason in failure_ and running_ false. environment() passes
 * home_ and busAddress_ to the child processes, which is how secretTool() reaches this keyring and
 * not the user's.
 */
#include "Core/Keychain/SecretServiceSession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>

#include <csignal>

namespace larkspire::testing {

namespace {

const QString secretsName = QStringLiteral("org.freedesktop.secrets");

} // namespace

QString SecretServiceSession::unavailableReason()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return QStringLiteral("no private D-Bus session: run the tests through scripts/with-test-session.sh");
    }
    // The search ends at the first tool missing from PATH, so only that one is named.
    for (const char* tool : {"dbus-daemon", "gnome-keyring-daemon", "secret-tool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
        }
    }
    return {};
}

bool SecretServiceSession::isExpected()
{
    return !qEnvironmentVariableIsEmpty("LARKSPIRE_TEST_SESSION");
}

SecretServiceSession::SecretServiceSession(LoginKeyring loginKeyring)
    : previousBusAddress_(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{
    for (const char* folder : {"home", "data", "runtime"}) {
        QDir(home_.path()).mkpath(QString::fromLatin1(folder));
    }
    // The XDG base directory rules want the runtime folder open to its owner alone (0700), while
    // mkpath() leaves the mode to the umask.
    QFile::setPermissions(home_.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    bus_ = std::make_unique<QProcess>();
    // busAddress_ is still empty here, so environment() leaves the inherited address as it is.
    bus_->setProcessEnvironment(environment());
    // --nofork keeps the daemon as this QProcess's direct child, so terminate() reaches it. The
    // address it prints to standard output doubles as the sign that the bus is listening.
    bus_->start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    if (!bus_->waitForStarted() || !bus_->waitForReadyRead(10000)) {
        failure_ = QStringLiteral("dbus-daemon did not start");
        return;
    }
    busAddress_ = QString::fromUtf8(bus_->readLine().trimmed());
    qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress_.toUtf8());

    keyring_ = std::make_unique<QProcess>();
    // Has to follow the reading of busAddress_, or the daemon would join the inherited bus.
    keyring_->setProcessEnvironment(environment());
    keyring_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const bool unlocked = loginKeyring == LoginKeyring::unlocked;
    QStringList arguments {"--foreground", "--components=secrets"};
    if (unlocked) {
        arguments.append("--unlock");
    }
    keyring_->start(QStringLiteral("gnome-keyring-daemon"), arguments);
    if (!keyring_->waitForStarted()) {
        failure_ = QStringLiteral("gnome-keyring-daemon did not start");
        return;
    }
    if (unlocked) {
        keyring_->write("test-keyring-password");
    }
    // The daemon reads the password up to the end of its input, so the unlocking waits for this
    // close.
    keyring_->closeWriteChannel();
    running_ = waitForSecretService();
    if (!running_) {
        failure_ = QStringLiteral("gnome-keyring-daemon did not take the Secret Service name");
    }
}

SecretServiceSession::~SecretServiceSession()
{
    // A stopped process does not act on SIGTERM until it is continued, so a frozen daemon would
    // use up the whole wait below and then be killed.
    thaw();
    // The keyring goes before the bus it is connected to. Either pointer is null when the
    // constructor returned early.
    for (auto* process : {keyring_.get(), bus_.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished();
            }
        }
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", previousBusAddress_);
}

bool SecretServiceSession::waitForSecretService()
{
    // A named connection of its own, because QDBusConnection::sessionBus() is shared by the
    // process and stays with the bus it first connected to.
    QDBusConnection connection = QDBusConnection::connectToBus(busAddress_, QStringLiteral("secret-service-watch"));
    QDBusServiceWatcher watcher(secretsName, connection, QDBusServiceWatcher::WatchForRegistration);
    QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);
    // The spy exists before the query, so a name taken between the query and the wait still
    // arrives as a signal during the wait.
    const bool ready = connection.interface()->isServiceRegistered(secretsName) || registered.wait(10000);
    // Frees the connection name: a later session in this process would otherwise be handed this
    // old connection instead of one to its own bus.
    QDBusConnection::disconnectFromBus(QStringLiteral("secret-service-watch"));
    return ready;
}

void SecretServiceSession::freeze() const
{
    // processId() is 0 when the daemon is not running, and kill() with 0 would stop the whole
    // process group, the test included.
    if (keyring_ && keyring_->processId() > 0) {
        ::kill(pid_t(keyring_->processId()), SIGSTOP);
    }
}

void SecretServiceSession::thaw() const
{
    if (keyring_ && keyring_->processId() > 0) {
        ::kill(pid_t(keyring_->processId()), SIGCONT);
    }
}

QStringList SecretServiceSession::keyringFiles() const
{
    // A folder that does not exist gives an empty list, the same as one without files.
    return QDir(home_.filePath(QStringLiteral("data/keyrings"))).entryList(QDir::Files);
}

QProcessEnvironment SecretServiceSession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home_.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.filePath(QStringLiteral("runtime")));
    if (!busAddress_.isEmpty()) {
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    }
    return environment;
}

int SecretServiceSession::secretTool(const QStringList& arguments, const QByteArray& input, QByteArray* output) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(QStringLiteral("secret-tool"), arguments);
    tool.write(input);
    tool.closeWriteChannel();
    // Also false when the tool could not be started, so -1 stands for a timeout, as with a frozen
    // daemon, and for a failed start. The output is left untouched in both cases.
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
        return -1;
    }
    if (output) {
        *output = tool.readAllStandardOutput();
    }
    return tool.exitCode();
}

} // namespace larkspire::testing
