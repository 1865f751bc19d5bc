#pragma once

// The program's source of what plays now. It runs the adapter in stream mode,
// cuts its standard output into JSON lines, builds a snapshot from each and
// hands every change to its owner's callback on a later turn of the main loop.
//
// An adapter that ends is started again: after a crash, a kill or a clean
// exit with the back-off 1, 2, 4, … 32 s, then 60 s (reset once an adapter ran
// for a minute); after an exit with a failure status the owner is told that
// nothing plays and the adapter is started again after failureRestartDelay,
// with an error logged. A generation counter, bumped by every start and stop,
// makes every late callback of an earlier run harmless. The adapter's standard
// error is logged with its control characters removed. Commands go to the
// command dispatcher. Main thread only.

#include "AdapterLineFramer.h"
#include "MediaRemoteAdapterResources.h"
#include "NowPlayingApplicationPlaybackState.h"
#include "NowPlayingSnapshotSource.h"

#include "Foundation/Scheduler.h"

#include <QObject>
#include <QPointer>
#include <QProcess>

#include <memory>

namespace larkspire {

class MediaRemoteCommandDispatcher;

class MediaRemoteNowPlayingService final : public QObject,
                                           public NowPlayingSnapshotSource,
                                           public NowPlayingDetailPollingConfigurable {
    Q_OBJECT
public:
    static constexpr double maximumRestartDelay = 60;
    static constexpr double failureRestartDelay = 60;
    static constexpr double steadyRunSeconds = 60;
    static constexpr int maximumConsecutiveRestarts = 7;

    MediaRemoteNowPlayingService(Scheduler& scheduler, MediaRemoteAdapterResourcesProvider resources,
        std::unique_ptr<MediaRemoteCommandDispatcher> commands, QObject* parent = nullptr);
    ~MediaRemoteNowPlayingService() override;

    void setOnSnapshotChange(SnapshotHandler handler) override { handler_ = std::move(handler); }
    void startMonitoring() override;
    void stopMonitoring() override;
    void send(const NowPlayingCommand& command) override;
    void setDetailPollingEnabled(bool enabled) override { isDetailPollingEnabled_ = enabled; }

    // The delay before the next relaunch after `consecutiveRestarts` of them: min(2^(n-1), 60) s.
    static double restartDelay(int consecutiveRestarts);
    // Feeds adapter output as the running adapter would (the stream reader and the benchmarks).
    void consumeOutput(QByteArrayView bytes);
    bool isMonitoring() const { return isMonitoring_; }
    // The running adapter's process id; 0 when none runs.
    qint64 adapterProcessId() const;

private:
    void launch(quint64 generation);
    void handleTermination(QProcess* process, quint64 generation, int exitCode, QProcess::ExitStatus status);
    void scheduleRestart(quint64 generation, double delay);
    void publish(const std::optional<NowPlayingSnapshot>& snapshot, quint64 generation);
    void consumeLine(QByteArrayView line);
    void endProcess();
    void logErrors(QProcess* process);

    Scheduler& scheduler_;
    MediaRemoteAdapterResourcesProvider resources_;
    std::unique_ptr<MediaRemoteCommandDispatcher> commands_;
    SnapshotHandler handler_;
    QPointer<QProcess> process_;
    AdapterLineFramer framer_;
    std::optional<NowPlayingSnapshot> lastSnapshot_;
    NowPlayingApplicationPlaybackStates applicationPlaybackStates_;
    bool isDetailPollingEnabled_ = false;
    bool isMonitoring_ = false;
    quint64 generation_ = 0;
    DelayedTask restart_;
    double launchedAt_ = -1;
    int consecutiveRestarts_ = 0;
};

} // namespace larkspire
