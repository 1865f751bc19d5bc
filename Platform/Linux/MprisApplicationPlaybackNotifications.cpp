/*
 * Passes a player's property changes on as calls of one handler, which gets a fixed identifier and
 * not what changed. start() stores the handler and subscribes; stop() undoes both.
 */
#include "Platform/Linux/MprisApplicationPlaybackNotifications.h"

namespace larkspire {

namespace {

const QString notifiedPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString notifiedPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString notifiedPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

MprisApplicationPlaybackNotifications::MprisApplicationPlaybackNotifications(
    QDBusConnection bus, QString busName, QString bundleIdentifier, QObject* parent)
    : QObject(parent),
      bus_(std::move(bus)),
      busName_(std::move(busName)),
      bundleIdentifier_(std::move(bundleIdentifier))
{
}

MprisApplicationPlaybackNotifications::~MprisApplicationPlaybackNotifications()
{
    stop();
}

void MprisApplicationPlaybackNotifications::start(Handler handler)
{
    // A second start() swaps the handler and keeps the subscription; after a failed connect it
    // tries to subscribe again.
    handler_ = std::move(handler);
    if (!isConnected_) {
        isConnected_ = bus_.connect(busName_, notifiedPlayerPath, notifiedPropertiesInterface,
            QStringLiteral("PropertiesChanged"), this, SLOT(propertiesChanged(QDBusMessage)));
    }
}

void MprisApplicationPlaybackNotifications::stop()
{
    if (isConnected_) {
        bus_.disconnect(busName_, notifiedPlayerPath, notifiedPropertiesInterface, QStringLiteral("PropertiesChanged"),
            this, SLOT(propertiesChanged(QDBusMessage)));
        isConnected_ = false;
    }
    handler_ = {};
}

// Takes the whole message because only its first argument, the name of the changed interface, is
// needed. The check for an empty list has to come before constFirst(), which requires an element.
void MprisApplicationPlaybackNotifications::propertiesChanged(const QDBusMessage& message)
{
    // Only the player's own properties tell of a change of playback.
    if (handler_ && !message.arguments().isEmpty()
        && message.arguments().constFirst().toString() == notifiedPlayerInterface) {
        handler_(bundleIdentifier_);
    }
}

} // namespace larkspire
