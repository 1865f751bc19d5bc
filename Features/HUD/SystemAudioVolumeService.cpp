/*
 * Reads the output's state afresh for each question and keeps only the time of its last write.
 * Both writers stamp that time, write, and then return the level read back from the output.
 */
#include "SystemAudioVolumeService.h"

#include "Foundation/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace larkspire {

SystemAudioVolumeService::SystemAudioVolumeService(AudioOutputControl& output, const Scheduler& clock)
    : output_(output), clock_(clock), lastProgrammaticChangeAt_(-std::numeric_limits<double>::infinity())
{
}

double SystemAudioVolumeService::currentVolume() const
{
    const AudioOutputControl::State state = output_.state();
    return state.hasOutput ? std::max(state.volume, 0.0) : 0.0;
}

bool SystemAudioVolumeService::isMuted() const
{
    const AudioOutputControl::State state = output_.state();
    return state.hasOutput && state.isMuted;
}

std::optional<QString> SystemAudioVolumeService::currentDeviceName() const
{
    const AudioOutputControl::State state = output_.state();
    if (!state.hasOutput || state.name.isEmpty()) {
        return std::nullopt;
    }
    return state.name;
}

int SystemAudioVolumeService::setVolume(double volume)
{
    // Stamped before writing, so that a change signal raised during the write already counts as an
    // echo.
    stamp();
    // At 1.2 a coarse step up asks for 1.2625 and stays at 1.2; a step down gives 1.1375.
    const double upper = std::max(1.0, currentVolume());
    // NaN and infinities become 0, which also mutes.
    const double clamped = std::isfinite(volume) ? std::clamp(volume, 0.0, upper) : 0.0;
    const bool silent = clamped <= muteThreshold;
    // The mute state is written only when it has to change.
    if (silent != isMuted()) {
        output_.setMuted(silent);
    }
    output_.setVolume(clamped);
    return currentLevel();
}

int SystemAudioVolumeService::toggleMute()
{
    stamp();
    output_.setMuted(!isMuted());
    return currentLevel();
}

int SystemAudioVolumeService::currentLevel() const
{
    if (isMuted()) {
        return 0;
    }
    // 0.125 gives 12.5 and so level 13; anything above 1.0 shows as 100.
    return int(std::lround(std::min(currentVolume(), 1.0) * 100));
}

void SystemAudioVolumeService::stamp()
{
    lastProgrammaticChangeAt_ = clock_.now();
}

} // namespace larkspire
