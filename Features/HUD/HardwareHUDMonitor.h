#pragma once

// The one object through which the program uses the volume and brightness
// sources. It owns the media-key tap, the volume service and its change
// observer, the brightness service and the feedback sound, and is the tap's
// delegate: each key press changes the volume or the brightness, may play the
// feedback sound, and publishes a HudEvent. While volume interception is
// wanted it also publishes the volume changes other programs make, whether or
// not the keys could be taken. While a wanted key is held by another program
// (or no display answers) it tries again, after a second at first and less
// often the longer the key stays taken. Main thread only.

#include "HudEvent.h"
#include "SystemAudioChangeObserver.h"
#include "SystemAudioVolumeService.h"
#include "SystemDisplayBrightnessService.h"
#include "VolumeFeedbackSound.h"

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Foundation/PassthroughSubject.h"
#include "Foundation/RetryBackoff.h"
#include "Foundation/Scheduler.h"
#include "Foundation/Subscription.h"
#include "Platform/HudPlatformServices.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace larkspire {

class HardwareHUDMonitor final : public QObject, public MonitoredFeature, public MediaKeyTapDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one HUD monitor is handed to the settings page")
    // Raw names of the keys the tap holds ("volumeUp", "brightnessDown", ...).
    Q_PROPERTY(QStringList heldKeys READ heldKeyNames NOTIFY keysChanged)
    // Raw names of the keys wanted but held by another program.
    Q_PROPERTY(QStringList keysHeldElsewhere READ keysHeldElsewhere NOTIFY keysChanged)
    Q_PROPERTY(bool brightnessAvailable READ isBrightnessAvailable CONSTANT)
public:
    HardwareHUDMonitor(HudPlatformServices platform, std::unique_ptr<VolumeFeedbackSound> feedbackSound,
        Scheduler& scheduler, QObject* parent = nullptr);
    ~HardwareHUDMonitor() override;

    // Follows the two HUD switches: the volume keys and outside volume changes
    // while the volume HUD is on, the brightness keys while the brightness HUD
    // is on and a backlight exists (else they stay with the desktop).
    void configure(bool volumeHUDEnabled, bool brightnessHUDEnabled);

    void startMonitoring() override;
    void stopMonitoring() override;
    bool isMonitoring() const { return isMonitoring_; }
    bool isRetrying() const { return retryTask_.isPending(); }

    void handleVolumeKey(MediaKeyDirection direction, MediaKeyGranularity granularity, bool shiftHeld) override;
    void handleMuteKey() override;
    void handleBrightnessKey(MediaKeyDirection direction, MediaKeyGranularity granularity) override;

    MediaKeyTap& mediaKeyTap() { return *platform_.keys; }
    SystemAudioVolumeService& audioService() { return audioService_; }
    SystemDisplayBrightnessService& brightnessService() { return brightnessService_; }
    QStringList heldKeyNames() const;
    QStringList keysHeldElsewhere() const;
    bool isBrightnessAvailable() const { return brightnessService_.isAvailable(); }

    PassthroughSubject<HudEvent> events;

Q_SIGNALS:
    void keysChanged();

private:
    void updateAudioChangeObservation();
    void takeKeys();
    void retry();

    HudPlatformServices platform_;
    std::unique_ptr<VolumeFeedbackSound> feedbackSound_;
    Scheduler& scheduler_;
    SystemAudioVolumeService audioService_;
    SystemAudioChangeObserver audioChangeObserver_;
    SystemDisplayBrightnessService brightnessService_;
    Subscription audioChanges_;
    DelayedTask retryTask_;
    RetryBackoff retries_;
    bool interceptVolume_ = false;
    bool isStarted_ = false;
    bool isMonitoring_ = false;
};

} // namespace larkspire
