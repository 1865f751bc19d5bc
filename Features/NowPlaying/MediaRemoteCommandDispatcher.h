#pragma once

// Carries out playback commands through the adapter, one after another: each
// command runs the adapter once with the command's words and the bus name of
// the player it is meant for ("--player=<name>"), within adapterTimeout; its
// exit status is the result. A command without a player fails without a run.
// When play/pause, next or previous fail, the media key is pressed instead.
// Favourites have no adapter form. Main thread only; nothing waits on it.

#include "MediaRemoteAdapterResources.h"
#include "NowPlayingCommand.h"

#include "Foundation/Scheduler.h"
#include "Platform/MediaKeyPresser.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>

#include <deque>
#include <optional>

namespace larkspire {

class MediaRemoteCommandDispatcher final : public QObject {
    Q_OBJECT
public:
    static constexpr double adapterTimeout = 3;

    MediaRemoteCommandDispatcher(Scheduler& scheduler, MediaRemoteAdapterResourcesProvider resources,
        MediaKeyPresser& mediaKeys, QObject* parent = nullptr);
    ~MediaRemoteCommandDispatcher() override;

    // `player`: the MPRIS bus name of the player shown; none when none is.
    void send(const NowPlayingCommand& command, const std::optional<QString>& player);
    // The adapter's words for a command; none for a favourite and a seek that is not finite.
    static std::optional<QStringList> adapterArguments(const NowPlayingCommand& command);
    static QString playerArgument(const QString& player) { return QStringLiteral("--player=") + player; }
    // The media key standing in for a command, when it has one.
    static std::optional<MediaKeyPresser::Key> fallbackKey(const NowPlayingCommand& command);

Q_SIGNALS:
    // A command was carried out or given up (tests and benchmarks wait on it).
    void finished(const NowPlayingCommand& command, bool succeeded);

private:
    void runNext();
    void complete(bool succeeded);

    Scheduler& scheduler_;
    MediaRemoteAdapterResourcesProvider resources_;
    MediaKeyPresser& mediaKeys_;
    struct Queued {
        NowPlayingCommand command;
        std::optional<QString> player;
    };

    std::deque<Queued> queue_;
    QPointer<QProcess> running_;
    DelayedTask timeout_;
};

} // namespace larkspire
