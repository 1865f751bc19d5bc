#pragma once

// The desktop's event-sounds switch of GNOME ("org.gnome.desktop.sound"
// "event-sounds"), read in the process; absent where the schema is not installed.
// The key is opened at the first read: the first GSettings key of the process
// loads GIO's settings backend, which start-up need not wait for.

#include "Platform/FeedbackSoundPreference.h"
#include "Platform/Linux/GSettingsKey.h"

#include <memory>

namespace larkspire {

class GSettingsFeedbackSoundPreference final : public FeedbackSoundPreference {
public:
    std::optional<bool> playsFeedbackSounds() const override
    {
        if (!key_) {
            key_ = std::make_unique<GSettingsKey>(
                QStringLiteral("org.gnome.desktop.sound"), QStringLiteral("event-sounds"));
        }
        return key_->boolValue();
    }

private:
    mutable std::unique_ptr<GSettingsKey> key_;
};

} // namespace larkspire
