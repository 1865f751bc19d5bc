#pragma once

// What the Clock timer service's log messages say: the timers described in a
// message ("<MTTimer: … TimerID: …, state:running, Title: Tea, duration:300>"),
// and the pieces of the six kinds of message the monitor follows. Patterns
// are compiled once.

#include "ClockTimerPreferences.h"

#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

struct ClockLoggedTimer {
    // Upper case.
    QString identifier;
    std::optional<ClockPreferencesTimer::State> state;
    // As written, not trimmed.
    std::optional<QString> title;
    std::optional<double> duration;
};

struct ClockTimerLogMessages {
    static QList<ClockLoggedTimer> parseLoggedTimers(const QString& message);
    // "running", "paused", "stopped" and "fired"; anything else none.
    static std::optional<ClockPreferencesTimer::State> preferencesState(const std::optional<QString>& word);

    // Group 1 of the message's kind; none when it is not that kind.
    static std::optional<QString> startedTimerID(const QString& message);
    static std::optional<QString> nextTimer(const QString& message);
    static std::optional<double> willFireMinutes(const QString& message);
    static std::optional<double> remainingSeconds(const QString& message);

    // The "eventMessage" string of one NDJSON line; none for anything else.
    static std::optional<QString> eventMessage(const QByteArray& line);
};

} // namespace larkspire
