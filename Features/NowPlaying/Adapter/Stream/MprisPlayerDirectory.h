#pragma once

// The MPRIS players of the session bus and the one that is now playing: the
// player that most recently began playing; while none plays, the one that
// played last; when that one quits, the most recently active remaining one.
//
// Players are found by their names (org.mpris.MediaPlayer2.*) and followed
// through the bus's name owner changes. Their property and Seeked signals
// count only when they come from the current owner of the player's name.
// Every call is asynchronous with a time limit; a player that vanishes
// mid-call or never answers is simply not followed.

#include "MprisPlayer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <functional>
#include <map>

namespace larkspire::adapter {

class MprisPlayerDirectory : public QObject {
    Q_OBJECT
public:
    static constexpr int callTimeoutMs = 2000;

    explicit MprisPlayerDirectory(QDBusConnection bus, QObject* parent = nullptr);

    // Lists the players and starts following the bus; ready() follows once
    // every player found at the start has answered or timed out.
    void start();
    bool isReady() const { return isReady_; }
    const MprisPlayer* nowPlaying() const;
    QDBusConnection& bus() { return bus_; }
    // Reads the position of the player (it is not signalled); `done` runs
    // once the answer, an error or the time limit came.
    void refreshPosition(const QString& busName, std::function<void()> done);

Q_SIGNALS:
    void ready();
    void changed();

private Q_SLOTS:
    void onNameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void onPropertiesChanged(const QDBusMessage& message);
    void onSeeked(const QDBusMessage& message);

private:
    void addPlayer(const QString& busName, const QString& owner);
    void readPlayer(const QString& busName, const QString& owner);
    MprisPlayer* playerOwnedBy(const QString& owner);
    void applyProperties(MprisPlayer& player, const QVariantMap& properties);
    void beginInitialCall();
    void endInitialCall();

    QDBusConnection bus_;
    std::map<QString, MprisPlayer> players_;
    quint64 activity_ = 0;
    int pendingInitialCalls_ = 0;
    bool isReady_ = false;
};

} // namespace larkspire::adapter
