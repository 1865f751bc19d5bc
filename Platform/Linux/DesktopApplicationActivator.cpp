/*
 * Turns a desktop-file id into a running or raised application, trying the cheapest way first. The
 * id is normalised and its entry loaded; then an existing window is sought, then D-Bus activation,
 * then the Exec program. The Exec arguments are parsed before activation because they also serve
 * as its fallback, which may run long after openOrActivate has returned true.
 */
#include "Platform/Linux/DesktopApplicationActivator.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/DBusNames.h"
#include "Platform/Linux/DesktopEntry.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QVariantMap>

namespace larkspire {

LARKSPIRE_LOGGER(lcActivator, "larkspire.platform.activation")

DesktopApplicationActivator::DesktopApplicationActivator()
    : DesktopApplicationActivator(
          XdgApplicationLocator(),
          [](const QString& program, const QStringList& arguments) {
              return QProcess::startDetached(program, arguments);
          },
          QDBusConnection::sessionBus())
{
}

DesktopApplicationActivator::DesktopApplicationActivator(
    XdgApplicationLocator locator, ProgramStarter starter, QDBusConnection bus)
    : locator_(std::move(locator)), starter_(std::move(starter)), bus_(std::move(bus))
{
}

bool DesktopApplicationActivator::openOrActivate(const QString& desktopFileId)
{
    const std::optional<QString> id = XdgApplicationLocator::normalisedId(desktopFileId);
    if (!id) {
        qCWarning(lcActivator) << "refused an application id that is not a desktop-file id";
        return false;
    }
    const std::optional<QString> path = locator_.locate(*id);
    const std::optional<DesktopEntry> entry = path ? DesktopEntry::load(*path) : std::nullopt;
    // An entry without a Type is accepted; one with another type, or marked hidden, is not opened.
    if (!entry || entry->hidden || (!entry->type.isEmpty() && entry->type != QLatin1String("Application"))) {
        return false;
    }
    // Window classes vary between toolkits, so several are offered: for "org.example.App" these
    // are "App" and the full id, preceded by the entry's StartupWMClass if it has one.
    QStringList classes {id->section(u'.', -1), *id};
    if (!entry->startupWmClass.isEmpty()) {
        classes.prepend(entry->startupWmClass);
    }
    if (windows_.activateWindowOfClass(classes)) {
        return true;
    }
    const std::optional<QStringList> arguments = DesktopEntry::execArguments(entry->exec);
    if (entry->dbusActivatable && activateOverDBus(*id, arguments)) {
        return true;
    }
    return start(starter_, *id, arguments);
}

// Dashes are not allowed in object paths and become underscores: "org.my-tools.Viewer" gives
// "/org/my_tools/Viewer".
QString DesktopApplicationActivator::dbusObjectPath(const QString& id)
{
    QString path = QStringLiteral("/") + id;
    path.replace(u'.', u'/');
    path.replace(u'-', u'_');
    return path;
}

bool DesktopApplicationActivator::start(
    const ProgramStarter& starter, const QString& id, const std::optional<QStringList>& arguments)
{
    if (!arguments) {
        qCWarning(lcActivator) << "the application's entry has no usable Exec line:" << privateValue(id);
        return false;
    }
    // takeFirst() needs a non-empty list; execArguments returns no value rather than an empty
    // list, so the check above is enough.
    QStringList rest = *arguments;
    const QString program = rest.takeFirst();
    if (!starter(program, rest)) {
        qCWarning(lcActivator) << "could not start the application" << privateValue(id);
        return false;
    }
    return true;
}

bool DesktopApplicationActivator::activateOverDBus(const QString& id, const std::optional<QStringList>& fallback) const
{
    // An entry may claim activation under an id that is no bus name; its Exec line is used then.
    if (!DBusNames::isValidWellKnownName(id) || !bus_.isConnected()) {
        return false;
    }
    QDBusConnectionInterface* daemon = bus_.interface();
    // The name must be owned already or be startable by the bus. If either question fails, its
    // value is false or an empty list, which leads to the Exec line.
    if (!daemon->isServiceRegistered(id).value() && !daemon->activatableServiceNames().value().contains(id)) {
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        id, dbusObjectPath(id), QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    call << QVariantMap();
    // Starting a service may take a while: its answer is awaited without blocking, and a
    // refusal or a service that fails to start falls back to the Exec line.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call));
    // The callback holds its own copies of the starter, id and arguments and uses the static
    // start(), so it does not depend on this object still existing. The watcher is its own context
    // and deletes itself once answered.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [starter = starter_, id, fallback](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            if (finished->isError()) {
                qCWarning(lcActivator) << "D-Bus activation failed, starting the Exec program:"
                                       << finished->error().name();
                // The caller was already told true, so a failure here shows up in the log alone.
                start(starter, id, fallback);
            }
        });
    return true;
}

} // namespace larkspire
