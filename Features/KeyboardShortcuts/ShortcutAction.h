#pragma once

// The program's global shortcuts, one per action. None has a default: an
// action has a shortcut once one is stored under its key,
// "settings.shortcuts." followed by its raw value. The settings page shows
// the actions in three cards, one per group.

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

enum class ShortcutActionGroup { notch, clipboard, media };

template <> struct RawValueCases<ShortcutActionGroup> {
    static constexpr std::array cases {
        RawValueCase {ShortcutActionGroup::notch, u"notch"},
        RawValueCase {ShortcutActionGroup::clipboard, u"clipboard"},
        RawValueCase {ShortcutActionGroup::media, u"media"},
    };
};

inline ShortcutActionGroup group(ShortcutAction action)
{
    switch (action) {
    case ShortcutAction::openNotch:
    case ShortcutAction::customizeHome:
        return ShortcutActionGroup::notch;
    case ShortcutAction::clipboardHistory:
        return ShortcutActionGroup::clipboard;
    default:
        return ShortcutActionGroup::media;
    }
}

} // namespace larkspire
