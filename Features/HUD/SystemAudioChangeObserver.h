#pragma once

// Reports volume and mute changes of the default output that other programs
// make (the desktop's slider, a mixer, pactl), as a HUD level with the
// output's name, once per change. Ignored: the echo of the program's own
// writes (within 0.3 s of one), the burst that follows a switch of the default
// output (for 1 s, with the baseline following the new output), and repeats of
// the level last reported. An output appearing where there was none only sets
// the baseline. Main thread only.

#include "Foundation/PassthroughSubject.h"

#include <QMetaObject>
#include <QString>

#include <optional>

namespace larkspire {

class AudioOutputControl;
class Scheduler;
class SystemAudioVolumeService;

class SystemAudioChangeObserver {
public:
    struct VolumeChange {
        int level = 0;
        std::optional<QString> deviceName;
        bool operator==(const VolumeChange&) const = default;
    };

    static constexpr double programmaticEchoWindow = 0.3;
    static constexpr double deviceChangeIgnoreWindow = 1.0;

    SystemAudioChangeObserver(AudioOutputControl& output, SystemAudioVolumeService& service, const Scheduler& clock);
    ~SystemAudioChangeObserver();
    SystemAudioChangeObserver(const SystemAudioChangeObserver&) = delete;
    SystemAudioChangeObserver& operator=(const SystemAudioChangeObserver&) = delete;

    // Starting reads the level afresh as the baseline.
    void startObserving();
    void stopObserving();
    bool isObserving() const { return isObserving_; }

    PassthroughSubject<VolumeChange> volumeChanged;

private:
    void handleDeviceLevelChange();
    void handleDefaultDeviceChange();

    AudioOutputControl& output_;
    SystemAudioVolumeService& service_;
    const Scheduler& clock_;
    bool isObserving_ = false;
    bool hadOutput_ = false;
    int lastReportedLevel_ = -1;
    double lastDefaultDeviceChangeAt_;
    QMetaObject::Connection levelConnection_;
    QMetaObject::Connection deviceConnection_;
};

} // namespace larkspire
