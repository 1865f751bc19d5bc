#pragma once

// The appearance of the application's windows.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class SettingsAppearanceMode { system, light, dark };

template <> struct StringEnumeration<SettingsAppearanceMode> : StringEnumerationCases<SettingsAppearanceMode, 3> {
    static constexpr Table cases {{{SettingsAppearanceMode::system, "system"}, {SettingsAppearanceMode::light, "light"},
        {SettingsAppearanceMode::dark, "dark"}}};
};

} // namespace larkspire
