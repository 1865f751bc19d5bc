#pragma once

// Reading the Clock timer from its menu-bar item: which item it is (a text
// holds "timer" or a countdown, or a child's does), the countdown it shows
// ("4:59" is 299 s, "1:02:03" 3,723 s, "Timer 5" 5 s; the first run of digits
// with up to two ":ss" groups) and whether it is paused ("pause", "stopped").

#include "Platform/MenuBarAccessibility.h"

#include <QString>

#include <optional>

namespace larkspire {

struct ClockMenuBarSample {
    double seconds = 0;
    bool isPaused = false;
};

struct ClockMenuBarReading {
    static std::optional<double> parseCountdownToken(const QString& text);
    static bool looksLikeTimerMenuBarItem(const MenuBarItem& item);
    static std::optional<ClockMenuBarSample> extractMenuBarSample(const MenuBarItem& item);
    // The first item that looks like the timer's.
    static std::optional<MenuBarItem> findTimerItem(const QList<MenuBarItem>& items);
};

} // namespace larkspire
