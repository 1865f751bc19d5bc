/*
 * Two signals of the output drive this: a change of the default device resets the baseline, and a
 * level signal is compared with it and published when it differs outside both quiet windows. The
 * baseline moves even when a change is ignored, so a suppressed level is not reported later as
 * new.
 */
#include "SystemAudioChangeObserver.h"

#include "SystemAudioVolumeService.h"

#include "Foundation/Scheduler.h"
#include "Platform/AudioOutputControl.h"

#include <limits>

namespace larkspire {

// Minus infinity makes the time since the last switch infinite, so no quiet window is open at
// first.
SystemAudioChangeObserver::SystemAudioChangeObserver(
    AudioOutputControl& output, SystemAudioVolumeService& service, const Scheduler& clock)
    : output_(output),
      service_(service),
      clock_(clock),
      lastDefaultDeviceChangeAt_(-std::numeric_limits<double>::infinity())
{
}

SystemAudioChangeObserver::~SystemAudioChangeObserver()
{
    stopObserving();
}

void SystemAudioChangeObserver::startObserving()
{
    if (isObserving_) {
        return;
    }
    isObserving_ = true;
    // The output is the context object, so destroying the observer does not break these
    // connections by itself; the destructor has to, because the lambdas capture this.
    deviceConnection_ = QObject::connect(
        &output_, &AudioOutputControl::defaultOutputChanged, &output_, [this] { handleDefaultDeviceChange(); });
    levelConnection_ = QObject::connect(
        &output_, &AudioOutputControl::levelChanged, &output_, [this] { handleDeviceLevelChange(); });
    lastReportedLevel_ = service_.currentLevel();
    hadOutput_ = output_.state().hasOutput;
}

void SystemAudioChangeObserver::stopObserving()
{
    if (!isObserving_) {
        return;
    }
    isObserving_ = false;
    QObject::disconnect(levelConnection_);
    QObject::disconnect(deviceConnection_);
}

void SystemAudioChangeObserver::handleDefaultDeviceChange()
{
    // An output that appears where there was none (the server came up) brings no burst to absorb.
    if (hadOutput_) {
        lastDefaultDeviceChangeAt_ = clock_.now();
    }
    // Updated only after the test above, which needs to know whether there was an output before
    // this signal.
    hadOutput_ = output_.state().hasOutput;
    lastReportedLevel_ = service_.currentLevel();
}

void SystemAudioChangeObserver::handleDeviceLevelChange()
{
    const double now = clock_.now();
    const int level = service_.currentLevel();
    // After an own write at 10.0 s, a signal at 10.2 s only moves the baseline, while one at 10.4
    // s can be reported.
    if (now - lastDefaultDeviceChangeAt_ < deviceChangeIgnoreWindow
        || now - service_.lastProgrammaticChangeAt() < programmaticEchoWindow) {
        lastReportedLevel_ = level;
        return;
    }
    // Compares whole levels: a move from 120 % to 110 % stays at 100 and is not reported.
    if (level == lastReportedLevel_) {
        return;
    }
    lastReportedLevel_ = level;
    volumeChanged.send({level, service_.currentDeviceName()});
}

} // namespace larkspire
