#pragma once

// The running screen recording as the notch shows it: whether one runs, its
// elapsed time refreshed every second while it runs, and its `started` and
// `stopped` turns (published before the clock changes). It owns the monitor;
// its monitoring follows the recording activity's switch. After a stop the
// monitor's reports are dropped until the next start. Main thread only.

#include "ScreenRecordingEvent.h"
#include "ScreenRecordingMonitoring.h"

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>
#include <optional>

namespace larkspire {

class ScreenRecordingViewModel final : public QObject, public MonitoredFeature {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one recording view model is handed to the recording views")
    Q_PROPERTY(bool isRecording READ isRecordingProperty NOTIFY isRecordingChanged)
    Q_PROPERTY(QString formattedDuration READ formattedDurationProperty NOTIFY formattedDurationChanged)
    Q_PROPERTY(bool canStopRecording READ canStopRecording CONSTANT)
    Q_PROPERTY(bool isDetectionAvailable READ isDetectionAvailable NOTIFY detectionAvailabilityChanged)
public:
    ScreenRecordingViewModel(
        std::unique_ptr<ScreenRecordingMonitoring> monitor, Scheduler& scheduler, QObject* parent = nullptr);
    ~ScreenRecordingViewModel() override;

    void startMonitoring() override;
    void stopMonitoring() override;

    ScreenRecordingMonitoring& monitor() const { return *monitor_; }
    bool canStopRecording() const { return monitor_->canStopRecording(); }
    // Whether recordings can be seen here at all (false before monitoring starts).
    bool isDetectionAvailable() const { return monitor_->isAvailable(); }
    Q_INVOKABLE void stopRecording() { monitor_->stopRecording(); }

    Published<bool> isRecording {false, [this] { Q_EMIT isRecordingChanged(); }};
    Published<QString> formattedDuration {QStringLiteral("00:00"), [this] { Q_EMIT formattedDurationChanged(); }};
    // The last turn; never reset.
    Published<std::optional<ScreenRecordingEvent>> event;

Q_SIGNALS:
    void isRecordingChanged();
    void formattedDurationChanged();
    void detectionAvailabilityChanged();

private:
    bool isRecordingProperty() const { return isRecording.value(); }
    QString formattedDurationProperty() const { return formattedDuration.value(); }
    void commit(bool recording);
    void startTimer();
    void stopTimer();
    void scheduleTick();

    std::unique_ptr<ScreenRecordingMonitoring> monitor_;
    Scheduler& scheduler_;
    bool hasStartedMonitoring_ = false;
    bool ignoresMonitorState_ = false;
    DelayedTask tick_;
};

} // namespace larkspire
