#pragma once

// The lock screen's style choices, each stored by the raw string of its case,
// and the two custom sounds a control of the settings page concerns.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

// The size of the lock activity in the notch and of its glyph.
enum class LockScreenStyle { enlarged, compact };

// The plate behind the widgets above the lock screen.
enum class LockScreenWidgetAppearanceStyle { ultraThinMaterial, ultraThickMaterial, liquidGlass };

enum class LockScreenWidgetTintStyle { neutral, accent };

// What the full-screen media panel shows behind the track.
enum class LockScreenMediaPanelBackgroundStyle { animatedArtwork, staticArtwork, black };

enum class LockScreenCustomSoundKind { lock, unlock };

template <> struct RawValueCases<LockScreenStyle> {
    static constexpr std::array cases {
        RawValueCase {LockScreenStyle::enlarged, u"enlarged"},
        RawValueCase {LockScreenStyle::compact, u"compact"},
    };
};

template <> struct RawValueCases<LockScreenWidgetAppearanceStyle> {
    static constexpr std::array cases {
        RawValueCase {LockScreenWidgetAppearanceStyle::ultraThinMaterial, u"ultraThinMaterial"},
        RawValueCase {LockScreenWidgetAppearanceStyle::ultraThickMaterial, u"ultraThickMaterial"},
        RawValueCase {LockScreenWidgetAppearanceStyle::liquidGlass, u"liquidGlass"},
    };
};

template <> struct RawValueCases<LockScreenWidgetTintStyle> {
    static constexpr std::array cases {
        RawValueCase {LockScreenWidgetTintStyle::neutral, u"neutral"},
        RawValueCase {LockScreenWidgetTintStyle::accent, u"accent"},
    };
};

template <> struct RawValueCases<LockScreenMediaPanelBackgroundStyle> {
    static constexpr std::array cases {
        RawValueCase {LockScreenMediaPanelBackgroundStyle::animatedArtwork, u"animatedArtwork"},
        RawValueCase {LockScreenMediaPanelBackgroundStyle::staticArtwork, u"staticArtwork"},
        RawValueCase {LockScreenMediaPanelBackgroundStyle::black, u"black"},
    };
};

} // namespace larkspire
