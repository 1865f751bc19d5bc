/*
 * Keeps one record per MPRIS bus name, filled by asynchronous calls and kept current by three bus
 * signals. start() subscribes and lists the names; each player found then or later goes through
 * addPlayer(), which reads its process, its root properties and its player properties. A reply
 * finds its record again by name and owner, because the map may have changed while the call ran.
 * Calls begun before readiness are counted, and the last one to end emits ready(). The growing
 * activity_ number orders the players for nowPlaying(), whose pointer is valid only while that
 * record stays in the map.
 */
#include "MprisPlayerDirectory.h"

#include "MprisValues.h"

#include <QDBusPendingCallWatcher>

#include <algorithm>

namespace larkspire::adapter {

namespace {

const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
const QString playerPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString mprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Runs onReply once for each call, with an empty list after an error or a timeout, so callers can
// balance their counters there. The watcher is a child of the context: if the context is destroyed
// first, onReply does not run and its captured pointer is never used.
template <typename Reply>
void callAsync(QDBusConnection& bus, const QDBusMessage& message, QObject* context, Reply onReply)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, MprisPlayerDirectory::callTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, onReply] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        onReply(reply.type() == QDBusMessage::ReplyMessage ? reply.arguments() : QVariantList {});
    });
}

QDBusMessage busCall(const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(busService, busPath, busService, method);
    message.setArguments(arguments);
    return message;
}

QDBusMessage getAll(const QString& busName, const QString& interface)
{
    QDBusMessage message
        = QDBusMessage::createMethodCall(busName, mprisPath, propertiesInterface, QStringLiteral("GetAll"));
    message.setArguments({interface});
    return message;
}

// A position read or signalled, in microseconds. mpv reports a little below
// zero when a track starts over (a loop): that is the track's start, not an
// unknown position.
std::optional<qint64> positionFrom(const QVariant& value)
{
    const std::optional<qint64> position = MprisValues::integer(value);
    // A reported -20000 becomes 0. A value that is no integer stays none, so callers keep the
    // position they had.
    return position ? std::optional(std::max<qint64>(0, *position)) : std::nullopt;
}

} // namespace

MprisPlayerDirectory::MprisPlayerDirectory(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus))
{
}

void MprisPlayerDirectory::start()
{
    // The subscriptions come before the listing, so a player that appears in between is reported
    // by signal instead of being missed.
    bus_.connect(busService, busPath, busService, QStringLiteral("NameOwnerChanged"), this,
        SLOT(onNameOwnerChanged(QString, QString, QString)));
    // The empty service name accepts the signal from any sender; the slot then matches the sender
    // against the known owners.
    bus_.connect(QString(), mprisPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(onPropertiesChanged(QDBusMessage)));
    bus_.connect(QString(), mprisPath, playerInterface, QStringLiteral("Seeked"), this, SLOT(onSeeked(QDBusMessage)));
    // The listing holds a count of its own until its reply has queued the owner calls, so
    // readiness cannot come too early. With two players the count goes 1, 3, then 2 when the
    // listing ends; the first owner reply adds three reads and ends itself, which gives 4.
    beginInitialCall();
    callAsync(bus_, busCall(QStringLiteral("ListNames"), {}), this, [this](const QVariantList& reply) {
        const QStringList names = reply.isEmpty() ? QStringList {} : reply.first().toStringList();
        for (const QString& name : names) {
            if (!name.startsWith(playerPrefix) || players_.count(name) > 0) {
                continue;
            }
            beginInitialCall();
            callAsync(
                bus_, busCall(QStringLiteral("GetNameOwner"), {name}), this, [this, name](const QVariantList& owner) {
                    // NameOwnerChanged may have added the player while this call ran. Adding it
                    // again would throw away what has been read since.
                    if (!owner.isEmpty() && players_.count(name) == 0) {
                        addPlayer(name, owner.first().toString());
                    }
                    endInitialCall();
                });
        }
        endInitialCall();
    });
}

void MprisPlayerDirectory::beginInitialCall()
{
    if (!isReady_) {
        ++pendingInitialCalls_;
    }
}

void MprisPlayerDirectory::endInitialCall()
{
    // No counted call can be left open once the count has reached zero, so after readiness both
    // counting methods do nothing.
    if (isReady_ || --pendingInitialCalls_ > 0) {
        return;
    }
    // The flag is set before the signals because a listener may ask isReady() and ignore changes
    // until it is true. The changed() below then brings it the state gathered so far.
    isReady_ = true;
    Q_EMIT ready();
    Q_EMIT changed();
}

// Each activeAt comes from a fresh increment, so there are no ties. If A began playing at 5 and B
// at 7, B is chosen. When B pauses it gets 8, but A is chosen because it still plays; when A
// pauses as well it gets 9 and stays chosen as the latest.
const MprisPlayer* MprisPlayerDirectory::nowPlaying() const
{
    const MprisPlayer* playing = nullptr;
    const MprisPlayer* latest = nullptr;
    for (const auto& [name, player] : players_) {
        if (!player.isKnown) {
            continue;
        }
        if (player.isPlaying() && (!playing || player.activeAt > playing->activeAt)) {
            playing = &player;
        }
        if (!latest || player.activeAt > latest->activeAt) {
            latest = &player;
        }
    }
    return playing ? playing : latest;
}

void MprisPlayerDirectory::onNameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner)
{
    if (!name.startsWith(playerPrefix)) {
        return;
    }
    // A name that passes straight to a new owner has both owners set: the old record is erased
    // here and a new one is begun below.
    if (!oldOwner.isEmpty() && players_.erase(name) > 0) {
        Q_EMIT changed();
    }
    if (!newOwner.isEmpty()) {
        addPlayer(name, newOwner);
    }
}

void MprisPlayerDirectory::addPlayer(const QString& busName, const QString& owner)
{
    MprisPlayer& player = players_[busName];
    player = MprisPlayer {};
    player.busName = busName;
    player.owner = owner;
    player.activeAt = ++activity_;
    beginInitialCall();
    callAsync(bus_, busCall(QStringLiteral("GetConnectionUnixProcessID"), {busName}), this,
        [this, busName, owner](const QVariantList& reply) {
            // The record may be gone or belong to a new owner by now, and then the reply is
            // dropped. endInitialCall() stands outside the condition because a dropped or failed
            // reply must still release its count.
            auto found = players_.find(busName);
            if (found != players_.end() && found->second.owner == owner && !reply.isEmpty()) {
                found->second.processIdentifier = reply.first().toLongLong();
            }
            endInitialCall();
        });
    beginInitialCall();
    callAsync(bus_, getAll(busName, rootInterface), this, [this, busName, owner](const QVariantList& reply) {
        auto found = players_.find(busName);
        if (found != players_.end() && found->second.owner == owner && !reply.isEmpty()) {
            const QVariantMap root = MprisValues::map(reply.first());
            found->second.desktopEntry = MprisValues::string(root.value(QStringLiteral("DesktopEntry")));
            found->second.identity = MprisValues::string(root.value(QStringLiteral("Identity")));
        }
        endInitialCall();
    });
    readPlayer(busName, owner);
}

void MprisPlayerDirectory::readPlayer(const QString& busName, const QString& owner)
{
    beginInitialCall();
    callAsync(bus_, getAll(busName, playerInterface), this, [this, busName, owner](const QVariantList& reply) {
        auto found = players_.find(busName);
        if (found != players_.end() && found->second.owner == owner && !reply.isEmpty()) {
            MprisPlayer& player = found->second;
            // Only an answered read makes the player eligible for nowPlaying(). If it is already
            // playing, applyProperties() sees a change from the empty record and gives it a newer
            // activity number.
            player.isKnown = true;
            applyProperties(player, MprisValues::map(reply.first()));
            Q_EMIT changed();
        }
        endInitialCall();
    });
}

MprisPlayer* MprisPlayerDirectory::playerOwnedBy(const QString& owner)
{
    for (auto& [name, player] : players_) {
        if (player.owner == owner) {
            return &player;
        }
    }
    return nullptr;
}

void MprisPlayerDirectory::applyProperties(MprisPlayer& player, const QVariantMap& properties)
{
    const bool wasPlaying = player.isPlaying();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        // A change signal carries only some of the properties, so they are merged over the stored
        // ones instead of replacing the whole map.
        player.properties.insert(it.key(), MprisValues::plain(it.value()));
    }
    if (properties.contains(QStringLiteral("Position"))) {
        if (const auto position = positionFrom(properties.value(QStringLiteral("Position")))) {
            player.positionMicros = *position;
        }
    }
    // One that stops has played last: it stays shown over a player that
    // appeared while it played.
    if (wasPlaying != player.isPlaying()) {
        player.activeAt = ++activity_;
    }
}

void MprisPlayerDirectory::onPropertiesChanged(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    MprisPlayer* player = playerOwnedBy(message.service());
    // The arguments are the interface, the changed values and the names of properties sent without
    // a value. Changes before the first full read are ignored, since they could be only a part of
    // the state.
    if (!player || !player->isKnown || arguments.size() < 2 || arguments.at(0).toString() != playerInterface) {
        return;
    }
    applyProperties(*player, MprisValues::map(arguments.at(1)));
    // Properties named without a value can be learned only by asking, so all of them are read
    // again.
    if (arguments.size() > 2 && !MprisValues::plain(arguments.at(2)).toStringList().isEmpty()) {
        readPlayer(player->busName, player->owner);
    }
    Q_EMIT changed();
}

void MprisPlayerDirectory::onSeeked(const QDBusMessage& message)
{
    MprisPlayer* player = playerOwnedBy(message.service());
    const QVariantList arguments = message.arguments();
    if (!player || arguments.isEmpty()) {
        return;
    }
    if (const auto position = positionFrom(arguments.first())) {
        player->positionMicros = *position;
        Q_EMIT changed();
    }
}

// Calls done on each path, also at once for an unknown name, so a caller may wait for it. The
// player can vanish meanwhile, so done has to look it up again. No changed() is emitted: the
// stream session answers that signal with another refresh and would keep itself running.
void MprisPlayerDirectory::refreshPosition(const QString& busName, std::function<void()> done)
{
    auto found = players_.find(busName);
    if (found == players_.end()) {
        done();
        return;
    }
    QDBusMessage message
        = QDBusMessage::createMethodCall(busName, mprisPath, propertiesInterface, QStringLiteral("Get"));
    message.setArguments({playerInterface, QStringLiteral("Position")});
    const QString owner = found->second.owner;
    callAsync(bus_, message, this, [this, busName, owner, done = std::move(done)](const QVariantList& reply) {
        auto player = players_.find(busName);
        if (player != players_.end() && player->second.owner == owner && !reply.isEmpty()) {
            if (const auto position = positionFrom(MprisValues::plain(reply.first()))) {
                player->second.positionMicros = *position;
            }
        }
        done();
    });
}

} // namespace larkspire::adapter
