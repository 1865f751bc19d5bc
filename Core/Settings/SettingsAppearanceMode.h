#pragma once

// The appearance of the application's windows.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class SettingsAppearanceMode { system, light, dark };

template <> struct RawValueCases<SettingsAppearanceMode> {
    static constexpr std::array cases {
        RawValueCase {SettingsAppearanceMode::system, u"system"},
        RawValueCase {SettingsAppearanceMode::light, u"light"},
        RawValueCase {SettingsAppearanceMode::dark, u"dark"},
    };
};

} // namespace larkspire
