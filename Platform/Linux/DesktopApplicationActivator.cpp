#include "Platform/Linux/DesktopApplicationActivator.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/DesktopEntry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QVariantMap>

namespace larkspire {

LARKSPIRE_LOGGER(lcActivator, "larkspire.platform.activation")

DesktopApplicationActivator::DesktopApplicationActivator()
    : DesktopApplicationActivator(XdgApplicationLocator(), [](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments);
      })
{
}

DesktopApplicationActivator::DesktopApplicationActivator(XdgApplicationLocator locator, ProgramStarter starter)
    : locator_(std::move(locator)), starter_(std::move(starter))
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
    if (!entry || entry->hidden || (!entry->type.isEmpty() && entry->type != QLatin1String("Application"))) {
        return false;
    }
    QStringList classes {id->section(u'.', -1), *id};
    if (!entry->startupWmClass.isEmpty()) {
        classes.prepend(entry->startupWmClass);
    }
    if (windows_.activateWindowOfClass(classes)) {
        return true;
    }
    if (entry->dbusActivatable && activateOverDBus(*id)) {
        return true;
    }
    const std::optional<QStringList> arguments = DesktopEntry::execArguments(entry->exec);
    if (!arguments) {
        qCWarning(lcActivator) << "the application's entry has no usable Exec line:" << privateValue(*id);
        return false;
    }
    QStringList rest = *arguments;
    const QString program = rest.takeFirst();
    if (!starter_(program, rest)) {
        qCWarning(lcActivator) << "could not start the application" << privateValue(*id);
        return false;
    }
    return true;
}

QString DesktopApplicationActivator::dbusObjectPath(const QString& id)
{
    QString path = QStringLiteral("/") + id;
    path.replace(u'.', u'/');
    path.replace(u'-', u'_');
    return path;
}

bool DesktopApplicationActivator::activateOverDBus(const QString& id) const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        id, dbusObjectPath(id), QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    call << QVariantMap();
    return bus.send(call);
}

} // namespace larkspire
