/*
 * Follows one Do Not Disturb switch at a time through a chain of asynchronous bus calls. start()
 * asks who owns the notification name, chooseSource() drops the old source, and the two probes end
 * in follow(), which subscribes to the chosen source and reads it. Readings, signals and the GNOME
 * key all end in report(), which stores the state and tells the listeners. generation_ ties the
 * steps together: chooseSource() and stop() raise it, and a reply carrying an older number is
 * dropped.
 */
#include "Platform/Linux/NotificationServerDoNotDisturbSource.h"

#include "Platform/Linux/DBusAsyncCall.h"
#include "Platform/Linux/GSettingsKey.h"

#include "Foundation/Logging.h"

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>

LARKSPIRE_LOGGER(lcDoNotDisturb, "larkspire.platform.notifications")

namespace larkspire {

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString notificationsPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

struct SettingsCommand {
    const char* program;
    const char* argument;
};

// The desktops' own pages of notification settings.
SettingsCommand settingsCommand(bool isGnome, bool isPlasma)
{
    // GNOME is tested first, though the callers derive both flags from a single kind_, so at most
    // one of them is true.
    if (isGnome) {
        return {"gnome-control-center", "notifications"};
    }
    if (isPlasma) {
        return {"systemsettings", "kcm_notifications"};
    }
    // A null program means there is no settings page to open, and both callers test for it before
    // using either string.
    return {nullptr, nullptr};
}

} // namespace

NotificationServerDoNotDisturbSource::NotificationServerDoNotDisturbSource(
    QDBusConnection sessionBus, Scheduler& scheduler, QObject* parent)
    : DoNotDisturbSource(parent), bus_(std::move(sessionBus)), scheduler_(scheduler)
{
    // This mode signals a name that is taken, lost or handed straight over. newOwner is empty when
    // the name was lost, which chooseSource() takes as having no owner.
    ownerWatcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    connect(&ownerWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) {
            if (isStarted_) {
                chooseSource(newOwner);
            }
        });
}

NotificationServerDoNotDisturbSource::~NotificationServerDoNotDisturbSource()
{
    stop();
}

void NotificationServerDoNotDisturbSource::start()
{
    // Without a bus connection isStarted_ stays false, so a later start() can try again.
    if (isStarted_ || !bus_.isConnected()) {
        return;
    }
    isStarted_ = true;
    // The watch is set up before the owner is asked for, so a change in between is not missed.
    // Such a change runs chooseSource(), which raises generation_, and the older answer to
    // GetNameOwner is then ignored.
    ownerWatcher_.setConnection(bus_);
    ownerWatcher_.setWatchedServices({serviceName});
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("GetNameOwner"));
    call << serviceName;
    DBusAsyncCall::send(bus_, call, this, [this, generation = generation_](const QDBusMessage& reply) {
        if (generation == generation_ && isStarted_) {
            // The bus answers with an error when nobody owns the name. That becomes an empty
            // owner, which on a first start reports off at once.
            chooseSource(
                reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : QString());
        }
    });
}

void NotificationServerDoNotDisturbSource::stop()
{
    if (!isStarted_) {
        return;
    }
    // Cleared before follow() below, so that report() lets nothing but off through from here on.
    isStarted_ = false;
    ++generation_;
    ownerlessGrace_.cancel();
    ownerWatcher_.setWatchedServices({});
    // Has to come before owner_ is cleared, because the signal is disconnected by the owner's
    // name.
    follow(Kind::none);
    owner_.clear();
    isOn_ = false;
}

void NotificationServerDoNotDisturbSource::chooseSource(const QString& owner)
{
    // Makes the replies still on their way to an earlier owner's probes stale. A probe sent at
    // generation 4 finds 5 here when it returns, and does nothing.
    ++generation_;
    const bool hadOwner = !owner_.isEmpty();
    // Runs while owner_ still holds the old name, which the disconnection needs. It reports
    // nothing, so isOn_ keeps its last value until the new source is read.
    unfollow();
    owner_ = owner;
    ownerlessGrace_.cancel();
    if (!owner_.isEmpty()) {
        probeDunst();
    } else if (hadOwner) {
        // The name was just lost, so off is reported only if nobody takes it within 3 seconds. A
        // new owner comes through chooseSource() again, which cancels this task.
        ownerlessGrace_ = scheduler_.schedule(ownerlessGraceSeconds, [this] {
            qCInfo(lcDoNotDisturb) << "no notification server took" << serviceName << "again";
            follow(Kind::none);
        });
    } else {
        qCInfo(lcDoNotDisturb) << "no notification server owns" << serviceName;
        follow(Kind::none);
    }
}

// Starts the chain of probes: a readable dunst property settles the choice, otherwise the
// capabilities are asked for. Both probes run under the generation that chooseSource() set, so one
// owner change stops the whole chain.
void NotificationServerDoNotDisturbSource::probeDunst()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        owner_, notificationsPath, notificationsPropertiesInterface, QStringLiteral("Get"));
    call << QStringLiteral("org.dunstproject.cmd0") << QStringLiteral("paused");
    DBusAsyncCall::send(bus_, call, this, [this, generation = generation_](const QDBusMessage& reply) {
        if (generation != generation_) {
            return;
        }
        // Only whether the property exists matters here, so a value of false also selects dunst.
        // follow() reads the value again after subscribing.
        if (DBusAsyncCall::propertyValue(reply).isValid()) {
            follow(Kind::dunst);
        } else {
            probeInhibitions();
        }
    });
}

void NotificationServerDoNotDisturbSource::probeInhibitions()
{
    const QDBusMessage call
        = QDBusMessage::createMethodCall(owner_, notificationsPath, serviceName, QStringLiteral("GetCapabilities"));
    DBusAsyncCall::send(bus_, call, this, [this, generation = generation_](const QDBusMessage& reply) {
        if (generation != generation_) {
            return;
        }
        // A failed call counts as an empty list and so falls through to the GNOME setting.
        const QStringList capabilities
            = reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toStringList() : QStringList();
        if (capabilities.contains(QStringLiteral("inhibitions"))) {
            follow(Kind::inhibitions);
            return;
        }
        follow(Kind::gnome);
    });
}

void NotificationServerDoNotDisturbSource::unfollow()
{
    // Disconnects before kind_ changes and while owner_ is still the one subscribed to.
    connectPropertiesChanged(false);
    showBanners_.reset();
    if (kind_ != Kind::none) {
        kind_ = Kind::none;
        Q_EMIT followedSourceChanged();
    }
}

void NotificationServerDoNotDisturbSource::follow(Kind kind)
{
    unfollow();
    kind_ = kind;
    // The kind may fall back to none here, before anyone is told, so listeners never see GNOME
    // followed without a readable key.
    if (kind_ == Kind::gnome) {
        showBanners_ = std::make_unique<GSettingsKey>(
            QStringLiteral("org.gnome.desktop.notifications"), QStringLiteral("show-banners"));
        // Tests whether there is a value at all, not whether it is true. A show-banners of false
        // passes this test and is reported below as Do Not Disturb on.
        if (!showBanners_->boolValue()) {
            showBanners_.reset();
            kind_ = Kind::none;
        } else {
            // The key is the sender, so resetting showBanners_ ends this connection and the lambda
            // never meets a null key.
            connect(showBanners_.get(), &GSettingsKey::changed, this,
                [this] { report(!showBanners_->boolValue().value_or(true)); });
        }
    }
    Q_EMIT followedSourceChanged();
    switch (kind_) {
    case Kind::none:
        report(false);
        return;
    case Kind::gnome:
        report(!showBanners_->boolValue().value_or(true));
        return;
    case Kind::dunst:
    case Kind::inhibitions:
        qCInfo(lcDoNotDisturb) << "following" << followedSource() << "of" << owner_;
        // Signals first: a change made while the reading is under way is signalled.
        connectPropertiesChanged(true);
        readProperty(true);
        return;
    }
}

QString NotificationServerDoNotDisturbSource::propertyInterface() const
{
    // Asked only while dunst or inhibitions is followed. Together with propertyName() it gives
    // either org.dunstproject.cmd0 with paused, or org.freedesktop.Notifications with Inhibited.
    return kind_ == Kind::dunst ? QStringLiteral("org.dunstproject.cmd0") : serviceName;
}

QString NotificationServerDoNotDisturbSource::propertyName() const
{
    return kind_ == Kind::dunst ? QStringLiteral("paused") : QStringLiteral("Inhibited");
}

void NotificationServerDoNotDisturbSource::readProperty(bool isFirstReading)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        owner_, notificationsPath, notificationsPropertiesInterface, QStringLiteral("Get"));
    call << propertyInterface() << propertyName();
    DBusAsyncCall::send(bus_, call, this,
        [this, isFirstReading, generation = generation_, reading = readings_.ask()](const QDBusMessage& reply) {
            if (generation != generation_ || !readings_.isCurrent(reading)) {
                return;
            }
            const QVariant value = DBusAsyncCall::propertyValue(reply);
            if (value.isValid()) {
                report(value.toBool());
            } else if (isFirstReading) {
                report(false);
            }
        });
}

void NotificationServerDoNotDisturbSource::connectPropertiesChanged(bool connect)
{
    // Makes repeated calls harmless, as unfollow() asks for a disconnection even when nothing was
    // connected.
    if (connect == isSubscribed_) {
        return;
    }
    const QString name = QStringLiteral("PropertiesChanged");
    // Matched on the owner's unique name, so the bus delivers no other peer's signal.
    isSubscribed_ = connect ? bus_.connect(owner_, notificationsPath, notificationsPropertiesInterface, name, this,
                                  SLOT(handlePropertiesChanged(QDBusMessage)))
                            : !bus_.disconnect(owner_, notificationsPath, notificationsPropertiesInterface, name, this,
                                  SLOT(handlePropertiesChanged(QDBusMessage)));
}

void NotificationServerDoNotDisturbSource::handlePropertiesChanged(const QDBusMessage& message)
{
    // A peer that does not own the name is ignored.
    if (message.service() != owner_ || (kind_ != Kind::dunst && kind_ != Kind::inhibitions)) {
        return;
    }
    // The arguments are the interface, a map of changed values and a list of names whose new
    // values were left out. value() gives an empty variant for a missing argument, so a short
    // message matches nothing.
    const QList<QVariant> arguments = message.arguments();
    if (arguments.value(0).toString() != propertyInterface()) {
        return;
    }
    const QVariantMap changed = qdbus_cast<QVariantMap>(arguments.value(1));
    const auto value = changed.constFind(propertyName());
    if (value != changed.constEnd()) {
        // Noted before reporting, so that readings_ can tell that a reading asked for earlier has
        // been overtaken by this signal.
        readings_.noteSignal();
        report(value->toBool());
    } else if (arguments.value(2).toStringList().contains(propertyName())) {
        // The server said only that the property changed, so its value has to be fetched.
        readProperty(false);
    }
}

void NotificationServerDoNotDisturbSource::report(bool isOn)
{
    // Once stopped, a late on is dropped, while the off that stop() sends through follow() still
    // passes.
    if (!isStarted_ && isOn) {
        return;
    }
    isOn_ = isOn;
    // Emitted for every report, even when the value is the same as before.
    Q_EMIT changed();
}

QString NotificationServerDoNotDisturbSource::followedSource() const
{
    switch (kind_) {
    case Kind::dunst:
        return QStringLiteral("dunst");
    case Kind::inhibitions:
        return QStringLiteral("the notification server's inhibitions");
    case Kind::gnome:
        return QStringLiteral("GNOME's notification banners");
    case Kind::none:
        break;
    }
    return {};
}

bool NotificationServerDoNotDisturbSource::canOpenNotificationSettings() const
{
    // A server with inhibitions is taken to be Plasma here. With dunst or no source there is no
    // command, and the answer is false.
    const SettingsCommand command = settingsCommand(kind_ == Kind::gnome, kind_ == Kind::inhibitions);
    return command.program && !QStandardPaths::findExecutable(QString::fromLatin1(command.program)).isEmpty();
}

void NotificationServerDoNotDisturbSource::openNotificationSettings()
{
    const SettingsCommand command = settingsCommand(kind_ == Kind::gnome, kind_ == Kind::inhibitions);
    if (!command.program) {
        return;
    }
    if (!QProcess::startDetached(QString::fromLatin1(command.program), {QString::fromLatin1(command.argument)})) {
        qCWarning(lcDoNotDisturb) << "could not open the notification settings with" << command.program;
    }
}

} // namespace larkspire
