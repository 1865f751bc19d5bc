#pragma once

// Turns the monitor's device states into the one call the notch shows: its
// app (a call application before a browser before, when allowed, any other),
// start time, camera and microphone state, and whether the mute button can
// work. Announces a call's start and end; mutes and unmutes the call's
// microphones on request and, when the call ends, unmutes those it muted
// itself. Without a monitor (UI tests) it stays idle. Main thread only.

#include "MeetingDeviceState.h"
#include "MeetingEvent.h"

#include "Core/FeatureServices/MeetingsMonitoring.h"
#include "Foundation/PassthroughSubject.h"
#include "Platform/InstalledApplications.h"
#include "Platform/ProcessWindowActivator.h"

#include <QHash>
#include <QObject>
#include <QtQmlIntegration>

#include <optional>

namespace larkspire {

class MeetingMonitor;

class MeetingsViewModel : public QObject, public MeetingsMonitoring {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the meetings feature")
    Q_PROPERTY(bool hasCall READ hasCall NOTIFY callChanged)
    Q_PROPERTY(QString appName READ appName NOTIFY callChanged)
    Q_PROPERTY(bool isCallApplication READ isCallApplication NOTIFY callChanged)
    Q_PROPERTY(double startedAtMs READ startedAtMs NOTIFY callChanged)
    Q_PROPERTY(bool isCameraOn READ isCameraOn NOTIFY callChanged)
    Q_PROPERTY(bool isMicrophoneMuted READ isMicrophoneMuted NOTIFY callChanged)
    Q_PROPERTY(bool canMute READ canMute NOTIFY canMuteChanged)
    Q_PROPERTY(QString appIconSource READ appIconSource NOTIFY callChanged)
    Q_PROPERTY(QString accessibilityText READ accessibilityText NOTIFY callChanged)
public:
    struct Call {
        MeetingApp app;
        // Seconds since 1970.
        double startedAt = 0;
        bool isCameraOn = false;
        bool isMicrophoneMuted = false;
        QList<quint32> microphones;

        bool operator==(const Call&) const = default;
    };

    using SetMuted = std::function<std::optional<bool>(bool muted, quint32 device)>;

    struct Services {
        // None: no call is ever seen.
        MeetingMonitor* monitor = nullptr;
        // Seconds since 1970.
        std::function<double()> now;
        SetMuted setMuted;
        const InstalledApplications& applications;
        ProcessWindowActivator& windows;
    };

    explicit MeetingsViewModel(Services services, QObject* parent = nullptr);

    const std::optional<Call>& call() const { return call_; }
    // Every start and end of a call.
    PassthroughSubject<MeetingEvent> event;

    void receive(const MeetingDeviceState& state);

    void startMonitoring() override;
    void stopMonitor() override;
    void clearDeviceState() override { receive({}); }
    void rejudgeLastDeviceState() override;
    void setIncludesOtherApps(std::function<bool()> provider) override { includesOtherApps_ = std::move(provider); }
    void setIsOwnCameraOn(std::function<bool()> provider) override { isOwnCameraOn_ = std::move(provider); }

    bool hasCall() const { return call_.has_value(); }
    QString appName() const { return call_ ? call_->app.name : QString(); }
    bool isCallApplication() const { return call_ && call_->app.kind == MeetingApp::Kind::call; }
    double startedAtMs() const { return call_ ? call_->startedAt * 1000 : 0; }
    bool isCameraOn() const { return call_ && call_->isCameraOn; }
    bool isMicrophoneMuted() const { return call_ && call_->isMicrophoneMuted; }
    bool canMute() const { return canMute_; }
    // The image of the call's app from its desktop entry; empty: none.
    QString appIconSource() const;
    // "<app>, microphone muted" or "<app>, microphone on"; empty without a call.
    QString accessibilityText() const;

    Q_INVOKABLE void toggleMute();
    // Brings a window of a process recording for the call's app forward.
    Q_INVOKABLE bool showCall();
    // "m:ss", or "h:mm:ss" from an hour on; "--:--" for a time no clock can show.
    Q_INVOKABLE static QString formatDuration(double seconds);
    Q_INVOKABLE double currentTimeMs() const { return now_() * 1000; }

Q_SIGNALS:
    void callChanged();
    void canMuteChanged();

private:
    void setCanMute(bool canMute);
    void restoreMicrophones();

    MeetingMonitor* monitor_;
    std::function<double()> now_;
    SetMuted setMuted_;
    const InstalledApplications& applications_;
    ProcessWindowActivator& windows_;
    std::function<bool()> includesOtherApps_ = [] { return false; };
    std::function<bool()> isOwnCameraOn_ = [] { return false; };
    std::optional<Call> call_;
    bool canMute_ = true;
    QSet<quint32> mutedByUs_;
    QList<qint64> callProcesses_;
    mutable QHash<QString, QString> iconSources_;
};

} // namespace larkspire
