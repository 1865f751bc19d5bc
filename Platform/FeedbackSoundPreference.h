#pragma once

// The desktop's choice whether event sounds, the volume step's feedback among
// them, are played; absent where the desktop keeps no such setting.

#include <optional>

namespace larkspire {

class FeedbackSoundPreference {
public:
    virtual ~FeedbackSoundPreference() = default;
    virtual std::optional<bool> playsFeedbackSounds() const = 0;

protected:
    FeedbackSoundPreference() = default;
    FeedbackSoundPreference(const FeedbackSoundPreference&) = default;
    FeedbackSoundPreference& operator=(const FeedbackSoundPreference&) = default;
};

} // namespace larkspire
