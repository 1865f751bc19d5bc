#pragma once

// Follows the Clock app's timer from outside it, through three sources: the
// timer daemon's preferences file (read at start and whenever the file
// changes), the Clock service's log stream (the log tool as a child process,
// one JSON object a line) and, while that stream cannot run, the Clock's
// menu-bar item once a second (only with accessibility trust). Their readings
// are merged into one tracked timer, steadied against the jitter of readings a
// second apart (an end date moves only past 2 s of drift, a paused remaining
// time past 1 s), and published on the main thread without repeats; a timer
// that reached zero is cleared 3.2 s later. An ended log tool is started once
// more 2 s later.
//
// All state lives on the queue "com.larkspire.clock-timer-monitor", a thread
// with an event loop of its own, where the sources deliver and where teardown
// runs, also at destruction. Every start and stop renews a generation: late
// work of an earlier run, and deliveries already on their way to the main
// thread, do nothing.

#include "ClockTimerMonitoring.h"

#include "Platform/FileChangeWatch.h"
#include "Platform/MenuBarAccessibility.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>
#include <mutex>

class QThread;

namespace larkspire {

class ClockTimerMonitorCore;

class ClockTimerMonitor final : public ClockTimerMonitoring {
public:
    struct Configuration {
        // The domain's preferences file.
        QString metadataFilePath;
        QString logToolPath = QStringLiteral("/usr/bin/log");
        double fallbackPollInterval = 1.0;
        double logRestartDelay = 2.0;
        double completionClearDelay = 3.2;
        std::function<QDateTime()> dateProvider = [] { return QDateTime::currentDateTimeUtc(); };
        // Called on the monitor's thread; absent: the file is read only at start.
        std::function<std::unique_ptr<FileChangeWatch>()> makeFileWatch;
        std::shared_ptr<MenuBarAccessibility> accessibility = std::make_shared<InactiveMenuBarAccessibility>();
    };

    // An unfinished log line longer than this is dropped up to its line feed.
    static constexpr qsizetype longestLogLine = 1024 * 1024;

    explicit ClockTimerMonitor(Configuration configuration);
    ~ClockTimerMonitor() override;
    ClockTimerMonitor(const ClockTimerMonitor&) = delete;
    ClockTimerMonitor& operator=(const ClockTimerMonitor&) = delete;

    void setOnSnapshotChange(SnapshotHandler handler) override;
    void startMonitoring() override;
    void stopMonitoring() override;

    // What the queue holds now, asked on it (waits for the work queued before).
    struct State {
        bool isLogStreamRunning = false;
        qint64 logProcessID = 0;
        qsizetype logBufferSize = 0;
        bool isPolling = false;
        std::optional<QString> trackedTimerID;
        std::optional<double> currentRemaining;
    };
    State state() const;

private:
    friend class ClockTimerMonitorCore;

    void renewCallbackGeneration(const std::optional<QUuid>& generation = std::nullopt);
    QUuid callbackGeneration() const;
    // From the queue: hands `snapshot` to the main thread under the current generation.
    void deliver(const std::optional<ClockTimerSnapshot>& snapshot);

    std::unique_ptr<QThread> thread_;
    ClockTimerMonitorCore* core_ = nullptr;
    // Deliveries to the main thread end with it.
    QObject mainContext_;
    mutable std::mutex callbackGenerationLock_;
    QUuid callbackGeneration_ = QUuid::createUuid();
    SnapshotHandler onSnapshotChange_;
};

} // namespace larkspire
