/*
 * Controls one MPRIS player over the bus and reads its state, without waiting for replies.
 * isRunning_ gates all of it: the constructor's question and later owner changes set it, and while
 * it is false call() and seek() return false and read() answers with nullopt. The reply watchers
 * are children of this object, so no handler outlives it. Values from the bus pass through plain()
 * before their types are checked.
 */
#include "Platform/Linux/MprisPlayerApplicationRemote.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace larkspire {

namespace {

const QString remotePlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString remotePlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString remotePropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// A D-Bus value as Qt hands it over: variants and nested maps unwrapped.
QVariant plain(const QVariant& value)
{
    // Unwraps recursively, as a variant may hold another variant or a container that is still
    // packed.
    if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        return plain(value.value<QDBusVariant>().variant());
    }
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentType() == QDBusArgument::MapType) {
            QVariantMap map;
            // Only this level is unpacked: an entry may itself still be wrapped, which is why
            // readingFrom() calls plain() on each value it takes out.
            argument >> map;
            return map;
        }
        if (argument.currentType() == QDBusArgument::ArrayType) {
            QStringList list;
            argument >> list;
            return list;
        }
    }
    return value;
}

// Accepts real strings only; toString() alone would turn a number 5 into the text "5".
std::optional<QString> remoteText(const QVariant& value)
{
    return value.userType() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt;
}

// Converts to seconds: 215000000 gives 215.0. Negative, infinite and NaN values give nullopt, as
// does any type not listed, such as a missing value or a string.
std::optional<double> microseconds(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Double: {
        const double number = value.toDouble();
        return std::isfinite(number) && number >= 0 ? std::optional(number / 1e6) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

MprisPlayerApplicationRemote::MprisPlayerApplicationRemote(QDBusConnection bus, QString busName, QObject* parent)
    : QObject(parent),
      bus_(std::move(bus)),
      busName_(std::move(busName)),
      watcher_(busName_, bus_, QDBusServiceWatcher::WatchForOwnerChange)
{
    // An empty new owner means that the name was given up; a handover from one owner to another
    // leaves isRunning_ true.
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) { isRunning_ = !newOwner.isEmpty(); });
    // The watcher tells of changes only, so the state at construction has to be asked for. The
    // watcher is connected first, so that a change after the question is not missed.
    QDBusMessage question = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("NameHasOwner"));
    question << busName_;
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(question, callTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<bool> reply = *call;
        // An error or a timeout leaves isRunning_ as it stands.
        if (reply.isValid()) {
            isRunning_ = reply.value();
        }
    });
}

QDBusMessage MprisPlayerApplicationRemote::playerMessage(
    const QString& interface, const QString& method, const QVariantList& arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(busName_, remotePlayerPath, interface, method);
    message.setArguments(arguments);
    // A closed player is never started by the bus.
    message.setAutoStartService(false);
    return message;
}

// True means that the message was sent, not that the player obeyed: the reply is not looked at,
// and its watcher exists only to delete itself.
bool MprisPlayerApplicationRemote::call(const QString& method, const QVariantList& arguments)
{
    if (!isRunning_) {
        return false;
    }
    auto* pending = new QDBusPendingCallWatcher(
        bus_.asyncCall(playerMessage(remotePlayerInterface, method, arguments), callTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, pending, &QObject::deleteLater);
    return true;
}

// Works in two steps, because SetPosition must name the track it is meant for: the metadata is
// asked for first, and the reply to it sends the actual seek. True therefore tells only that the
// first step was sent.
bool MprisPlayerApplicationRemote::seek(double seconds)
{
    if (!isRunning_) {
        return false;
    }
    // MPRIS counts in microseconds, so 12.5 seconds become 12500000. Zero, negative, infinite and
    // NaN input all go to the start of the track.
    const qint64 position = std::isfinite(seconds) && seconds > 0 ? std::llround(seconds * 1e6) : 0;
    auto* pending = new QDBusPendingCallWatcher(
        bus_.asyncCall(
            playerMessage(remotePropertiesInterface, QStringLiteral("Get"), {remotePlayerInterface, u"Metadata"_s}),
            callTimeoutMs),
        this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, position](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (!reply.isValid()) {
            return;
        }
        const QVariant metadata = plain(reply.value().variant());
        const QVariant trackId = plain(metadata.toMap().value(QStringLiteral("mpris:trackid")));
        // SetPosition takes the id as a D-Bus object path, so without a value of that type no seek
        // is sent.
        if (trackId.userType() != qMetaTypeId<QDBusObjectPath>()) {
            return;
        }
        // call() checks isRunning_ again, as the player may have quit between the two messages.
        // The `this->` is needed because the lambda's parameter hides the method of the same name.
        this->call(QStringLiteral("SetPosition"), {trackId, position});
    });
    return true;
}

void MprisPlayerApplicationRemote::read(ReadingHandler done)
{
    if (!isRunning_) {
        // Queued so that `done` runs after read() has returned, just as it does when a reply has
        // to arrive first.
        QMetaObject::invokeMethod(this, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    auto* pending = new QDBusPendingCallWatcher(
        bus_.asyncCall(
            playerMessage(remotePropertiesInterface, QStringLiteral("GetAll"), {remotePlayerInterface}), callTimeoutMs),
        this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [done = std::move(done)](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QVariantMap> reply = *call;
        done(reply.isValid() ? std::optional(readingFrom(reply.value())) : std::nullopt);
    });
}

// Fills each field on its own: a missing key gives an invalid QVariant, which matches none of the
// type checks, so a player that leaves out one property still gets the others read.
PlayerApplicationRemote::Reading MprisPlayerApplicationRemote::readingFrom(const QVariantMap& properties)
{
    Reading reading;
    const QVariantMap metadata = plain(properties.value(QStringLiteral("Metadata"))).toMap();
    reading.title = remoteText(plain(metadata.value(QStringLiteral("xesam:title"))));
    const QVariant artists = plain(metadata.value(QStringLiteral("xesam:artist")));
    // MPRIS defines the artist as a list, so "A" and "B" become "A, B"; a single string is
    // accepted too.
    if (artists.userType() == QMetaType::QStringList) {
        reading.artist = artists.toStringList().join(QStringLiteral(", "));
    } else {
        reading.artist = remoteText(artists);
    }
    reading.album = remoteText(plain(metadata.value(QStringLiteral("xesam:album"))));
    reading.duration = microseconds(plain(metadata.value(QStringLiteral("mpris:length"))));
    reading.elapsedTime = microseconds(plain(properties.value(QStringLiteral("Position"))));
    // "Paused", "Stopped" and a missing status all give false, since an empty optional never
    // equals a value.
    reading.isPlaying = remoteText(plain(properties.value(QStringLiteral("PlaybackStatus")))) == u"Playing";
    const QVariant shuffle = plain(properties.value(QStringLiteral("Shuffle")));
    if (shuffle.userType() == QMetaType::Bool) {
        reading.isShuffled = shuffle.toBool();
    }
    // An absent or unknown value leaves the field as Reading initialises it.
    const std::optional<QString> loop = remoteText(plain(properties.value(QStringLiteral("LoopStatus"))));
    if (loop == u"None") {
        reading.loop = Loop::none;
    } else if (loop == u"Track") {
        reading.loop = Loop::track;
    } else if (loop == u"Playlist") {
        reading.loop = Loop::playlist;
    }
    return reading;
}

} // namespace larkspire
