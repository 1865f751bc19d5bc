#pragma once

// One observation of the Clock app's timer: its identity, label and length,
// when it ends (for a paused timer only when it would have ended at the
// observation), whether it is paused with the whole seconds left, and the
// fingerprint of its current run. Equal fingerprints are updates of one run;
// pausing, resuming, adjusting, relabelling or replacing the timer gives a new
// one.

#include <QDateTime>
#include <QString>

#include <cmath>
#include <optional>

namespace larkspire {

struct ClockTimerSnapshot {
    QString identifier;
    QString title;
    double duration = 1;
    QDateTime endDate;
    bool isPaused = false;
    std::optional<double> pausedRemaining;
    QString fingerprint;

    bool operator==(const ClockTimerSnapshot&) const = default;

    // "<id>|<title>|running|<end date, whole seconds since 1970>|<duration>".
    static QString runningFingerprint(
        const QString& identifier, const QString& title, const QDateTime& endDate, double duration)
    {
        return joined(identifier, title, QStringLiteral("running"),
            std::round(static_cast<double>(endDate.toMSecsSinceEpoch()) / 1000.0), duration);
    }
    // "<id>|<title>|paused|<remaining seconds>|<duration>".
    static QString pausedFingerprint(
        const QString& identifier, const QString& title, double pausedRemaining, double duration)
    {
        return joined(identifier, title, QStringLiteral("paused"), pausedRemaining, duration);
    }

private:
    static QString joined(
        const QString& identifier, const QString& title, const QString& state, double number, double duration)
    {
        return identifier + u'|' + title + u'|' + state + u'|' + QString::number(number, 'f', 0) + u'|'
            + QString::number(duration, 'f', 0);
    }
};

} // namespace larkspire
