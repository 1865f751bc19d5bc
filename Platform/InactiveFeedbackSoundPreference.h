#pragma once

// A desktop without a feedback-sound setting.

#include "Platform/FeedbackSoundPreference.h"

namespace larkspire {

class InactiveFeedbackSoundPreference final : public FeedbackSoundPreference {
public:
    std::optional<bool> playsFeedbackSounds() const override { return std::nullopt; }
};

} // namespace larkspire
