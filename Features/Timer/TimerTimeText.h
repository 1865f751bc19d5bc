#pragma once

// The remaining-time texts of the timers. Below an hour the Clock timer shows
// two-digit minutes ("01:05") and the local timer plain minutes ("1:05");
// from an hour on both show "1h" or "1h 30min". The expanded view's
// countdown shows "01:05" or "1:02:05", rounded to the nearest second.

#include <QString>

namespace larkspire {

struct TimerTimeText {
    // Whole seconds rounded up, never below 0.
    static QString clock(double seconds);
    static QString local(double seconds);
    static QString expanded(double seconds);
};

} // namespace larkspire
