/*
 * Key presses arrive through the tap's delegate calls, change a level through one of the services
 * and leave as a HudEvent; volume changes made elsewhere arrive through the observer's
 * subscription and leave by the same subject. Two flags steer the keys: isStarted_ says that
 * monitoring is wanted, isMonitoring_ that the last start of the tap succeeded. A retry is
 * scheduled only while the first holds without the second. configure may come before or after
 * startMonitoring, since both end by applying the stored switches.
 */
#include "HardwareHUDMonitor.h"

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

// These strings reach the settings page through heldKeys and keysHeldElsewhere, so changing one
// changes what QML sees.
template <> struct RawValueCases<MediaKey> {
    static constexpr std::array cases {
        RawValueCase {MediaKey::volumeUp, u"volumeUp"},
        RawValueCase {MediaKey::volumeDown, u"volumeDown"},
        RawValueCase {MediaKey::mute, u"mute"},
        RawValueCase {MediaKey::brightnessUp, u"brightnessUp"},
        RawValueCase {MediaKey::brightnessDown, u"brightnessDown"},
    };
};

// The audio service and the observer keep references to the output reached through platform_, and
// the observer also refers to the service. Members are built in the order the class declares them,
// so platform_ has to stay ahead of both.
HardwareHUDMonitor::HardwareHUDMonitor(HudPlatformServices platform, std::unique_ptr<VolumeFeedbackSound> feedbackSound,
    Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      platform_(std::move(platform)),
      feedbackSound_(std::move(feedbackSound)),
      scheduler_(scheduler),
      audioService_(*platform_.audio, scheduler_),
      audioChangeObserver_(*platform_.audio, audioService_, scheduler_),
      brightnessService_(*platform_.brightness, scheduler_)
{
    audioChanges_ = audioChangeObserver_.volumeChanged.subscribe(
        this, [this](const SystemAudioChangeObserver::VolumeChange& change) {
            events.send(HudEvent::volume(change.level, change.deviceName));
        });
    connect(platform_.keys.get(), &MediaKeyTap::heldKeysChanged, this, &HardwareHUDMonitor::keysChanged);
}

HardwareHUDMonitor::~HardwareHUDMonitor()
{
    // The retry's lambda captures this and the tap holds this as its delegate; both ties must be
    // cut before the members go.
    stopMonitoring();
}

void HardwareHUDMonitor::configure(bool volumeHUDEnabled, bool brightnessHUDEnabled)
{
    interceptVolume_ = volumeHUDEnabled;
    mediaKeyTap().setConfiguration({.interceptVolume = volumeHUDEnabled,
        .interceptBrightness = brightnessHUDEnabled && brightnessService_.isAvailable()});
    updateAudioChangeObservation();
    if (isStarted_) {
        // The wanted keys may just have changed, so a running monitor asks for them at once.
        takeKeys();
    }
    Q_EMIT keysChanged();
}

void HardwareHUDMonitor::startMonitoring()
{
    updateAudioChangeObservation();
    if (isStarted_) {
        return;
    }
    isStarted_ = true;
    // The delegate is set before the keys are taken, so that the first press already has a
    // receiver.
    mediaKeyTap().setDelegate(this);
    takeKeys();
}

void HardwareHUDMonitor::stopMonitoring()
{
    retryTask_.cancel();
    // The next start begins again with the shortest delay.
    retries_.reset();
    if (isStarted_) {
        mediaKeyTap().stop();
        mediaKeyTap().setDelegate(nullptr);
    }
    isStarted_ = false;
    isMonitoring_ = false;
    audioChangeObserver_.stopObserving();
}

void HardwareHUDMonitor::takeKeys()
{
    isMonitoring_ = mediaKeyTap().start();
    if (isMonitoring_) {
        retryTask_.cancel();
        // A retry already pending keeps its time, so repeated configure calls neither hasten nor
        // postpone it.
        retries_.reset();
    } else if (!retryTask_.isPending()) {
        retryTask_ = scheduler_.schedule(retries_.nextDelay(), [this] { retry(); });
    }
}

void HardwareHUDMonitor::retry()
{
    if (isStarted_ && !isMonitoring_) {
        takeKeys();
    }
}

void HardwareHUDMonitor::updateAudioChangeObservation()
{
    // Follows the volume switch alone. Either call may be repeated, as the observer returns early
    // when it is already in the state asked for.
    if (interceptVolume_) {
        audioChangeObserver_.startObserving();
    } else {
        audioChangeObserver_.stopObserving();
    }
}

void HardwareHUDMonitor::handleVolumeKey(MediaKeyDirection direction, MediaKeyGranularity granularity, bool shiftHeld)
{
    const double step = granularity == MediaKeyGranularity::fine ? 1.0 / 64 : 1.0 / 16;
    const double delta = direction == MediaKeyDirection::up ? step : -step;
    // Muted counts as 0 whatever volume the output keeps: with 0.5 stored, a coarse step up asks
    // for 0.0625 and unmutes, not for 0.5625.
    const double base = audioService_.isMuted() ? 0.0 : audioService_.currentVolume();
    const int level = audioService_.setVolume(base + delta);
    // The HUD first: the sound may still have its module to load.
    events.send(HudEvent::volume(level, audioService_.currentDeviceName()));
    if (feedbackSound_->shouldPlay(shiftHeld)) {
        feedbackSound_->play();
    }
}

void HardwareHUDMonitor::handleMuteKey()
{
    const int level = audioService_.toggleMute();
    events.send(HudEvent::volume(level, audioService_.currentDeviceName()));
}

void HardwareHUDMonitor::handleBrightnessKey(MediaKeyDirection direction, MediaKeyGranularity granularity)
{
    events.send(HudEvent::display(brightnessService_.adjust(direction, granularity)));
}

QStringList HardwareHUDMonitor::heldKeyNames() const
{
    QStringList names;
    for (const MediaKey key : platform_.keys->heldKeys()) {
        names.append(rawValue(key));
    }
    return names;
}

QStringList HardwareHUDMonitor::keysHeldElsewhere() const
{
    // Before the start no key has been asked for, so a missing one does not mean that another
    // program has it.
    if (!isStarted_) {
        return {};
    }
    const QList<MediaKey> held = platform_.keys->heldKeys();
    QStringList names;
    for (const MediaKey key : allCases<MediaKey>()) {
        if (platform_.keys->isWanted(key) && !held.contains(key)) {
            names.append(rawValue(key));
        }
    }
    return names;
}

} // namespace larkspire
