#pragma once

// The display choice as the settings hold it ("displayLocation",
// "settings.general.display.preferred.uuid" and
// "settings.general.display.autoSwitchEnabled").

#include "Core/Notch/NotchDisplayLocation.h"

#include <QString>

#include <optional>

namespace larkspire {

struct NotchScreenSelectionPreferences {
    NotchDisplayLocation displayLocation = NotchDisplayLocation::main;
    // Absent when the stored string is empty.
    std::optional<QString> preferredDisplayUUID;
    bool isAutoSwitchEnabled = true;

    bool operator==(const NotchScreenSelectionPreferences&) const = default;
};

} // namespace larkspire
