#pragma once

// The program's global shortcuts, one per action. None has a default: an
// action has a shortcut once one is stored under its key,
// "settings.shortcuts." followed by its raw value.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class ShortcutAction {
    openNotch,
    customizeHome,
    clipboardHistory,
    floatingPlayer,
    playPause,
    nextTrack,
    previousTrack,
};

template <> struct RawValueCases<ShortcutAction> {
    static constexpr std::array cases {
        RawValueCase {ShortcutAction::openNotch, u"openNotch"},
        RawValueCase {ShortcutAction::customizeHome, u"customizeHome"},
        RawValueCase {ShortcutAction::clipboardHistory, u"clipboardHistory"},
        RawValueCase {ShortcutAction::floatingPlayer, u"floatingPlayer"},
        RawValueCase {ShortcutAction::playPause, u"playPause"},
        RawValueCase {ShortcutAction::nextTrack, u"nextTrack"},
        RawValueCase {ShortcutAction::previousTrack, u"previousTrack"},
    };
};

inline QString storageKey(ShortcutAction action)
{
    return QStringLiteral("settings.shortcuts.") + rawValue(action);
}

} // namespace larkspire
