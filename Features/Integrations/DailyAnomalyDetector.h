#pragma once

// Whether a completed day's figure is unusual against the 30 calendar days
// before it: a robust test on the median and the median absolute deviation of
// at least 14 earlier days, with floors of 0.3 × the median and a least
// absolute change chosen by the caller. Pure computation.

#include "CalendarDays.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace larkspire::DailyAnomalyDetector {

struct Observation {
    QDateTime date;
    double value = 0;
    bool operator==(const Observation&) const = default;
};

struct Anomaly {
    double median = 0;
    double difference = 0;
    bool isAbove = false;
    bool operator==(const Anomaly&) const = default;
};

inline constexpr int windowDays = 30;
inline constexpr int minimumBaselineDays = 14;
inline constexpr double relativeFloor = 0.3;
inline constexpr double deviationMultiplier = 4.4478;

std::optional<Anomaly> detect(const Observation& observed, const QList<Observation>& history,
    double minimumAbsoluteChange, const QDateTime& now, const CalendarDays& calendar);

} // namespace larkspire::DailyAnomalyDetector
