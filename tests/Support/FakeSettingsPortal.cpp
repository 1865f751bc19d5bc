/*
 * Runs a python3-dbusmock process on a test's bus and lets the test change the settings it serves.
 * The constructor connects, starts the process and blocks until the portal's name is owned; a step
 * that fails leaves its reason in failure_, which is what isRunning() reads. Changes then go over
 * the same connection as blocking calls.
 */
#include "Support/FakeSettingsPortal.h"

#include "Support/EndsWithTheTest.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QSignalSpy>

namespace larkspire::testing {

namespace {

const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString connectionName = QStringLiteral("fake-settings-portal");

} // namespace

FakeSettingsPortal::FakeSettingsPortal(const QString& busAddress)
    : bus_(QDBusConnection::connectToBus(busAddress, connectionName))
{
    if (!bus_.isConnected()) {
        failure_ = QStringLiteral("cannot connect to the test's bus");
        return;
    }
    // Watching starts before the process does, so a name taken after the check below still ends
    // the wait.
    QDBusServiceWatcher watcher(portalName, bus_, QDBusServiceWatcher::WatchForRegistration);
    QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    mock_.setProcessEnvironment(environment);
    // Errors show in the test's own output, while standard output stays readable for the failure
    // message.
    mock_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's own interpreter, where python3-dbusmock is installed.
    endWithTheTest(mock_);
    mock_.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"), QStringLiteral("--template"),
            QStringLiteral(LARKSPIRE_SETTINGS_PORTAL_TEMPLATE)});
    if (!mock_.waitForStarted()) {
        failure_ = QStringLiteral("python3-dbusmock did not start");
        return;
    }
    // The name may already be owned, in which case no further signal would come and the wait would
    // run its full 20 seconds.
    if (!bus_.interface()->isServiceRegistered(portalName) && !registered.wait(20000)) {
        failure_ = QStringLiteral("python3-dbusmock did not take the portal's name: ")
            + QString::fromUtf8(mock_.readAllStandardOutput());
    }
}

FakeSettingsPortal::~FakeSettingsPortal()
{
    // On a process that never started, both waits return at once.
    mock_.terminate();
    if (!mock_.waitForFinished(5000)) {
        mock_.kill();
        mock_.waitForFinished();
    }
    // Qt keeps connections by name: left there, it would be handed to the next object even for
    // another bus address.
    QDBusConnection::disconnectFromBus(connectionName);
}

bool FakeSettingsPortal::setSetting(const QString& settingNamespace, const QString& key, const QVariant& value)
{
    QDBusMessage call = QDBusMessage::createMethodCall(portalName, QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("SetSetting"));
    // The wrapper sends the value as a D-Bus variant; unwrapped, a bool would go out as a plain
    // boolean.
    call << settingNamespace << key << QVariant::fromValue(QDBusVariant(value));
    return bus_.call(call).type() == QDBusMessage::ReplyMessage;
}

} // namespace larkspire::testing
