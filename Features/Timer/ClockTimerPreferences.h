#pragma once

// The Clock timer daemon's timers as its preferences file ("MTTimers" in the
// domain "com.apple.mobiletimerd") keeps them, binary or XML, and the one
// that matters: the first running or paused one in the daemon's order, else
// the one modified last (a missing date counts as the earliest; equal dates
// keep the daemon's order). Unreadable parts are skipped or take their
// defaults; nothing is reported.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace larkspire {

struct ClockPreferencesTimer {
    // Also the states of timers read from the log.
    enum class State { unknown = 0, stopped = 1, running = 2, paused = 3, fired = 4 };

    QString identifier;
    QString title;
    double duration = 0;
    State state = State::unknown;
    std::optional<QDateTime> lastModified;

    bool operator==(const ClockPreferencesTimer&) const = default;
    bool isActive() const { return state == State::running || state == State::paused; }
};

struct ClockTimerPreferences {
    // A preferences file far larger than any timer list is not read.
    static constexpr qint64 maximumFileBytes = 4 * 1024 * 1024;

    // The chosen timer of the file at `path`; none when it holds none.
    static std::optional<ClockPreferencesTimer> load(const QString& path);
    // The same from the decoded top level of the domain.
    static std::optional<ClockPreferencesTimer> choose(const QVariant& domain);
};

} // namespace larkspire
