#pragma once

// The desktop's event-sounds switch of GNOME ("org.gnome.desktop.sound"
// "event-sounds"), read in the process; absent where the schema is not installed.

#include "Platform/FeedbackSoundPreference.h"
#include "Platform/Linux/GSettingsKey.h"

namespace larkspire {

class GSettingsFeedbackSoundPreference final : public FeedbackSoundPreference {
public:
    GSettingsFeedbackSoundPreference() : key_(QStringLiteral("org.gnome.desktop.sound"), QStringLiteral("event-sounds"))
    {
    }

    std::optional<bool> playsFeedbackSounds() const override { return key_.boolValue(); }

private:
    GSettingsKey key_;
};

} // namespace larkspire
