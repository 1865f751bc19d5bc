#pragma once

// The state of ClockTimerMonitor, on the monitor's own thread: the three
// sources, the tracked timer and its steadying. Everything here runs on that
// thread; only deliveries leave it, through the monitor.

#include "ClockMenuBarReading.h"
#include "ClockTimerMonitor.h"
#include "ClockTimerPreferences.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QProcess;
class QTimer;

namespace larkspire {

class ClockTimerMonitorCore final : public QObject {
    Q_OBJECT
public:
    ClockTimerMonitorCore(ClockTimerMonitor& owner, ClockTimerMonitor::Configuration configuration);
    ~ClockTimerMonitorCore() override;

    void start();
    void stop();
    // Ends the run at destruction, on this thread.
    void finish();
    ClockTimerMonitor::State state() const;

private:
    // The run guard: a new generation at every start and stop.
    struct Lifecycle {
        QUuid generation = QUuid::createUuid();
        bool isMonitoring = false;
        bool isCurrent(const QUuid& g) const { return isMonitoring && generation == g; }
    };

    void teardown();
    // Runs `work` `delay` seconds from now while the run `g` is current.
    std::unique_ptr<QTimer> later(double delay, const QUuid& g, std::function<void()> work);

    // Preferences.
    void reloadPreferencesTimer();
    void startPreferencesMonitor(const QUuid& g);
    bool preferencesTimerIsActive() const { return preferencesTimer_ && preferencesTimer_->isActive(); }

    // Log stream.
    bool startLogStream(const QUuid& g);
    void stopLogStream();
    void consumeLogData(const QByteArray& bytes);
    void processLogMessage(const QString& message);
    void applyScheduledTimersMessage(const QString& message);
    void applyStartedTimerMessage(const QString& message);
    void applyNextTimerChangedMessage(const QString& message);
    void applyWillFireMessage(const QString& message);
    void applyRemainingTimeMessage(const QString& message);
    void handleLogStreamTermination(QProcess* process, const QUuid& g);
    void scheduleLogRestart(const QUuid& g);
    bool isLogGateOpen() const { return trackedTimerID_.has_value() || preferencesTimerIsActive(); }

    // Menu-bar fallback.
    void startAccessibilityFallbackIfPossible(const QUuid& g);
    void postAccessibilityWarningIfNeeded();
    void pollAccessibilityTimer();
    void clearTrackingWithoutMenuBarItem();

    // Tracking and publishing.
    void beginTracking(const QString& timerID);
    void clearTrackedTimer();
    void forgetTrackedTimer();
    void recordRemaining(double seconds, bool paused);
    void publishCurrentSnapshot();
    void publish(const std::optional<ClockTimerSnapshot>& snapshot);
    void scheduleCompletionClear();
    void cancelCompletionClear();
    QString resolvedTitle() const;
    double resolvedDuration(double remaining);

    ClockTimerMonitor& owner_;
    ClockTimerMonitor::Configuration configuration_;
    Lifecycle lifecycle_;
    std::optional<ClockPreferencesTimer> preferencesTimer_;
    std::optional<QString> trackedTimerID_;
    std::optional<QString> preferredTitle_;
    std::optional<double> preferredDuration_;
    std::optional<double> totalDurationHint_;
    std::optional<double> currentRemaining_;
    bool currentPausedState_ = false;
    std::optional<ClockTimerSnapshot> lastPublishedSnapshot_;
    std::unique_ptr<QProcess> logProcess_;
    QByteArray logBuffer_;
    // An unfinished line grew past the longest one; its bytes up to the next line feed are dropped.
    bool isDroppingLogLine_ = false;
    std::unique_ptr<QTimer> logRestart_;
    std::unique_ptr<QTimer> completionClear_;
    std::unique_ptr<FileChangeWatch> fileMonitor_;
    std::unique_ptr<QTimer> accessibilityTicker_;
    bool didWarnAboutAccessibility_ = false;
    std::optional<MenuBarItem> menuBarTimerItem_;
};

} // namespace larkspire
