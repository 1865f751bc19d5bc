/*
 * Keeps a local copy of a remote object tree and patches it from the service's signals. Starting
 * subscribes first and then asks for the full list; the reply replaces the copy and sets hasList_,
 * which the signal handlers check before touching anything. A handler copies the object's state,
 * applies the change and then emits that copy as `before`, so a listener can compare it with
 * objects(). The loss of the service's name empties the copy but leaves the subscriptions, so the
 * next registration reads the list anew.
 */
#include "Platform/Linux/DBusObjectManagerMirror.h"

#include "Platform/Linux/DBusAsyncCall.h"

#include <QDBusObjectPath>

namespace larkspire {

namespace {

const QString mirroredObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString mirroredProperties = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

DBusObjectManagerMirror::DBusObjectManagerMirror(QDBusConnection bus, Service service, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), service_(std::move(service))
{
}

bool DBusObjectManagerMirror::start()
{
    if (isFollowing_ || !bus_.isConnected()) {
        return false;
    }
    isFollowing_ = true;
    watcher_.setConnection(bus_);
    watcher_.addWatchedService(service_.name);
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, &DBusObjectManagerMirror::readObjects);
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &DBusObjectManagerMirror::forget);
    // Signals are followed before the list is requested: in the other order, a change made between
    // the reply and the subscription would be lost.
    followSignals(true);
    readObjects();
    return true;
}

void DBusObjectManagerMirror::stop()
{
    if (!isFollowing_) {
        return;
    }
    isFollowing_ = false;
    // Drops both watcher connections. Left in place, they would be doubled by the next start(),
    // and one registration would read the list twice.
    watcher_.disconnect(this);
    watcher_.removeWatchedService(service_.name);
    followSignals(false);
    objects_.clear();
    hasList_ = false;
}

// Connecting and disconnecting go through the same arguments, because a disconnect has to name
// what was connected. The slots are given as strings, so renaming a handler or changing its
// parameter must be repeated here, or the connection fails at run time rather than at compile
// time.
void DBusObjectManagerMirror::followSignals(bool follow)
{
    const auto apply
        = [this, follow](const QString& path, const QString& interface, const QString& name, const char* slot) {
              if (follow) {
                  bus_.connect(service_.name, path, interface, name, this, slot);
              } else {
                  bus_.disconnect(service_.name, path, interface, name, this, slot);
              }
          };
    apply(service_.root, mirroredObjectManager, QStringLiteral("InterfacesAdded"),
        SLOT(handleInterfacesAdded(QDBusMessage)));
    apply(service_.root, mirroredObjectManager, QStringLiteral("InterfacesRemoved"),
        SLOT(handleInterfacesRemoved(QDBusMessage)));
    // The empty path matches signals from any object of the service, as properties change on the
    // objects themselves and not just on the root.
    apply(QString(), mirroredProperties, QStringLiteral("PropertiesChanged"),
        SLOT(handlePropertiesChanged(QDBusMessage)));
}

void DBusObjectManagerMirror::readObjects()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        service_.name, service_.root, mirroredObjectManager, QStringLiteral("GetManagedObjects"));
    DBusAsyncCall::send(bus_, call, service_.callTimeoutMilliseconds, this, [this](const QDBusMessage& reply) {
        // The reply can come after stop(); taking it then would fill a mirror that no longer
        // follows anything.
        if (!isFollowing_) {
            return;
        }
        std::optional<DBusManagedObjects> objects = readDBusManagedObjects(reply);
        // A refused list leaves objects_ and hasList_ as they were and is reported with the reply
        // itself.
        if (!objects) {
            Q_EMIT listRefused(reply);
            return;
        }
        objects_ = std::move(*objects);
        hasList_ = true;
        Q_EMIT listed();
    });
}

void DBusObjectManagerMirror::forget()
{
    objects_.clear();
    hasList_ = false;
    Q_EMIT forgotten();
}

void DBusObjectManagerMirror::handleInterfacesAdded(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    // Without a list there is nothing to patch. The type check keeps a malformed message from
    // creating an entry under an empty path.
    if (!hasList_ || arguments.size() < 2 || arguments[0].typeId() != qMetaTypeId<QDBusObjectPath>()) {
        return;
    }
    const QString path = arguments[0].value<QDBusObjectPath>().path();
    // An unknown path gets an empty entry here, which is why `before` is empty for a new object.
    // The copy has to be taken before the merge below.
    DBusInterfaces& interfaces = objects_[path];
    const DBusInterfaces before = interfaces;
    const DBusInterfaces added = readDBusInterfaces(arguments[1].value<QDBusArgument>());
    for (auto it = added.cbegin(); it != added.cend(); ++it) {
        // An interface already present has its whole property map replaced, while interfaces not
        // named in the signal stay.
        interfaces.insert(it.key(), it.value());
    }
    Q_EMIT objectChanged(path, before);
}

void DBusObjectManagerMirror::handleInterfacesRemoved(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (!hasList_ || arguments.size() < 2 || arguments[0].typeId() != qMetaTypeId<QDBusObjectPath>()) {
        return;
    }
    const QString path = arguments[0].value<QDBusObjectPath>().path();
    const auto found = objects_.find(path);
    if (found == objects_.end()) {
        return;
    }
    const DBusInterfaces before = *found;
    for (const QString& name : arguments[1].toStringList()) {
        found->remove(name);
    }
    // An object lives as long as it has an interface: with A and B, removing A keeps it and then
    // removing B erases it. The erasing comes before the signal, so listeners no longer find it in
    // objects().
    if (found->isEmpty()) {
        objects_.erase(found);
    }
    Q_EMIT objectChanged(path, before);
}

void DBusObjectManagerMirror::handlePropertiesChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (!hasList_ || arguments.size() < 2 || arguments[0].typeId() != QMetaType::QString) {
        return;
    }
    const auto found = objects_.find(message.path());
    const QString interface = arguments[0].toString();
    // A change for an unknown path is ignored whatever changesAddInterfaces says; that setting
    // matters just for a known object lacking the interface, which the indexing below then
    // creates.
    if (found == objects_.end() || (!service_.changesAddInterfaces && !found->contains(interface))) {
        return;
    }
    const DBusInterfaces before = *found;
    QVariantMap changed;
    arguments[1].value<QDBusArgument>() >> changed;
    QVariantMap& properties = (*found)[interface];
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        properties.insert(it.key(), it.value());
    }
    // The third argument names properties that changed without their new value being sent, so the
    // old values are removed rather than kept stale.
    if (arguments.size() > 2) {
        for (const QString& name : arguments[2].toStringList()) {
            properties.remove(name);
        }
    }
    Q_EMIT objectChanged(message.path(), before);
}

} // namespace larkspire
