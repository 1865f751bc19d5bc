#pragma once

// The program's source of what plays now. It runs the adapter in stream mode,
// cuts its standard output into JSON lines and decodes them off the main
// thread (AdapterLineDecoder, in order), builds a snapshot from each and hands every
// change to its owner's callback on a later turn of the main loop.
//
// An adapter that ends is started again: after a crash, a kill or a clean
// exit with the back-off 1, 2, 4, … 32 s, then 60 s (reset once an adapter ran
// for a minute); after an exit with a failure status the owner is told that
// nothing plays and the adapter is started again after failureRestartDelay,
// with an error logged. A generation counter, bumped by every start and stop,
// makes every late callback of an earlier run harmless. The adapter's standard
// error is logged with its control characters removed.
//
// Seek, favourite, play and pause are offered to the application bridge
// first; what it takes shows at once as the application's expected state
// (optimistic), and the application's own state is read shortly after. While
// a detailed player view is shown the application's state is read every
// pollInterval and its favourite flag with each new track; an application's
// announcement that its playback changed reads both at once. These readings
// are merged into the snapshots of the same track. Everything else goes to the
// command dispatcher. Main thread only.

#include "AdapterLineDecoder.h"
#include "MediaRemoteAdapterResources.h"
#include "NowPlayingApplicationPlaybackState.h"
#include "NowPlayingSnapshotSource.h"

#include "Foundation/Scheduler.h"
#include "Platform/ApplicationPlaybackNotifications.h"

#include <QObject>
#include <QPointer>
#include <QProcess>

#include <array>
#include <memory>
#include <vector>

namespace larkspire {

class MediaRemoteCommandDispatcher;
class NowPlayingApplicationBridging;

class MediaRemoteNowPlayingService final : public QObject,
                                           public NowPlayingSnapshotSource,
                                           public NowPlayingDetailPollingConfigurable {
    Q_OBJECT
public:
    static constexpr double maximumRestartDelay = 60;
    static constexpr double failureRestartDelay = 60;
    static constexpr double steadyRunSeconds = 60;
    static constexpr int maximumConsecutiveRestarts = 7;
    static constexpr double firstPollDelay = 1.0;
    static constexpr double pollInterval = 1.25;
    static constexpr double seekRefreshDelay = 0.8;
    static constexpr double commandRefreshDelay = 0.2;
    static constexpr std::array<double, 4> favoriteRereadDelays {0.6, 3, 6, 9};

    // The bridge and the announcements may be null: then every command goes to the dispatcher.
    MediaRemoteNowPlayingService(Scheduler& scheduler, MediaRemoteAdapterResourcesProvider resources,
        std::unique_ptr<MediaRemoteCommandDispatcher> commands, NowPlayingApplicationBridging* bridge = nullptr,
        ApplicationPlaybackNotifications* announcements = nullptr, QObject* parent = nullptr);
    ~MediaRemoteNowPlayingService() override;

    void setOnSnapshotChange(SnapshotHandler handler) override { handler_ = std::move(handler); }
    void startMonitoring() override;
    void stopMonitoring() override;
    void send(const NowPlayingCommand& command) override;
    void setDetailPollingEnabled(bool enabled) override;

    // The delay before the next relaunch after `consecutiveRestarts` of them: min(2^(n-1), 60) s.
    static double restartDelay(int consecutiveRestarts);
    // Feeds adapter output as the running adapter would (the stream reader and the benchmarks).
    void consumeOutput(QByteArray bytes);
    // Blocks until the output handed over so far is read; its snapshots follow on later turns (tests).
    void waitUntilOutputRead() { lineDecoder_.waitUntilIdle(); }
    bool isMonitoring() const { return isMonitoring_; }
    // The running adapter's process id; 0 when none runs.
    qint64 adapterProcessId() const;
    // Music, Spotify and the YouTube Music client, whose own state the bridge reads.
    static bool supportsApplicationPlaybackState(const std::optional<QString>& bundleIdentifier);

private:
    void launch(quint64 generation);
    void handleTermination(QProcess* process, quint64 generation, int exitCode, QProcess::ExitStatus status);
    void scheduleRestart(quint64 generation, double delay);
    void publish(const std::optional<NowPlayingSnapshot>& snapshot, quint64 generation);
    void deliver(const std::optional<NowPlayingSnapshot>& snapshot, quint64 generation);
    bool isCurrent(quint64 generation) const { return isMonitoring_ && generation == generation_; }
    void followUpBridgedCommand(
        const NowPlayingCommand& command, const std::optional<NowPlayingSnapshot>& snapshot, quint64 generation);
    void recordOptimisticApplicationPlaybackState(const NowPlayingCommand& command, quint64 generation);
    void scheduleApplicationPlaybackRefresh(
        const std::optional<NowPlayingSnapshot>& snapshot, bool force, double delay, quint64 generation);
    void startApplicationPlaybackRefresh(const NowPlayingSnapshot& snapshot, double delay, quint64 generation);
    void readApplicationPlaybackState(const NowPlayingSnapshot& snapshot, quint64 task, quint64 generation);
    void updateApplicationPlaybackPolling(const std::optional<NowPlayingSnapshot>& snapshot);
    void schedulePoll(double delay, quint64 generation);
    void refreshFavoriteStateIfNeeded(
        const std::optional<NowPlayingSnapshot>& snapshot, bool force, quint64 generation);
    void handleAnnouncement(quint64 generation);
    void cancelApplicationReadings();
    void applyMessage(const std::optional<AdapterStreamMessage>& message, quint64 generation);
    void endProcess();
    void logErrors(QProcess* process);

    Scheduler& scheduler_;
    MediaRemoteAdapterResourcesProvider resources_;
    std::unique_ptr<MediaRemoteCommandDispatcher> commands_;
    NowPlayingApplicationBridging* bridge_;
    ApplicationPlaybackNotifications* announcements_;
    SnapshotHandler handler_;
    QPointer<QProcess> process_;
    AdapterLineDecoder lineDecoder_;
    std::optional<NowPlayingSnapshot> lastSnapshot_;
    NowPlayingApplicationPlaybackStates applicationPlaybackStates_;
    // Per application, the track whose state was last asked for.
    QHash<QString, QString> applicationPlaybackRefreshKeys_;
    // Bumped to cancel: a reading answers only while its number is current.
    quint64 applicationPlaybackRefreshTask_ = 0;
    DelayedTask applicationPlaybackRefreshDelay_;
    DelayedTask applicationPlaybackPollTimer_;
    quint64 favoriteRefreshTask_ = 0;
    std::optional<QString> favoriteRefreshKey_;
    std::vector<DelayedTask> favoriteRereads_;
    bool isDetailPollingEnabled_ = false;
    bool isMonitoring_ = false;
    quint64 generation_ = 0;
    DelayedTask restart_;
    double launchedAt_ = -1;
    int consecutiveRestarts_ = 0;
};

} // namespace larkspire
