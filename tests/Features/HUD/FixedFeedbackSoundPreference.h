#pragma once

// The desktop's event-sounds switch as the test sets it.

#include "Platform/FeedbackSoundPreference.h"

namespace larkspire::testing {

class FixedFeedbackSoundPreference final : public FeedbackSoundPreference {
public:
    std::optional<bool> value;

    std::optional<bool> playsFeedbackSounds() const override { return value; }
};

} // namespace larkspire::testing
