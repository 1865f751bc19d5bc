/*
 * Compares one finished day's value with the median of the days before it and reports an anomaly
 * when the gap reaches a threshold. Input that cannot be judged gives none, the same answer as an
 * ordinary day.
 */
#include "DailyAnomalyDetector.h"

#include <QMap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace larkspire::DailyAnomalyDetector {

namespace {

// Needs at least one value; detect calls it after its check on the number of baseline days.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) {
        return values[middle];
    }
    // Halving before adding keeps the sum of two very large values from overflowing.
    return values[middle - 1] / 2 + values[middle] / 2;
}

} // namespace

std::optional<Anomaly> detect(const Observation& observed, const QList<Observation>& history,
    double minimumAbsoluteChange, const QDateTime& now, const CalendarDays& calendar)
{
    if (!std::isfinite(observed.value) || observed.value < 0 || !std::isfinite(minimumAbsoluteChange)
        || minimumAbsoluteChange <= 0) {
        return std::nullopt;
    }
    // Days are compared as dates: a day's start can be skipped by a clock change.
    const QDate observedDay = calendar.day(observed.date);
    if (!observedDay.isValid() || observedDay >= calendar.day(now)) {
        return std::nullopt;
    }
    const QDate windowStart = observedDay.addDays(-windowDays);
    if (!windowStart.isValid()) {
        return std::nullopt;
    }
    QMap<QDate, double> baseline;
    for (const Observation& entry : history) {
        const QDate day = calendar.day(entry.date);
        if (!day.isValid() || day < windowStart || day >= observedDay) {
            continue;
        }
        // Inside the window, one bad value or a second entry for a day voids the whole answer;
        // entries outside it were skipped above, unchecked.
        if (!std::isfinite(entry.value) || entry.value < 0 || baseline.contains(day)) {
            return std::nullopt;
        }
        baseline.insert(day, entry.value);
    }
    if (baseline.size() < minimumBaselineDays) {
        return std::nullopt;
    }
    const std::vector<double> values(baseline.cbegin(), baseline.cend());
    const double usual = median(values);
    std::vector<double> deviations;
    deviations.reserve(values.size());
    for (const double value : values) {
        deviations.push_back(std::abs(value - usual));
    }
    // With a median of 100, a median deviation of 10 and a least change of 5, this is the largest
    // of 5, 30 and 44.478, so 144 is ordinary and 145 is an anomaly.
    const double threshold
        = std::max({minimumAbsoluteChange, relativeFloor * usual, deviationMultiplier * median(deviations)});
    const double difference = observed.value - usual;
    if (std::abs(difference) < threshold) {
        return std::nullopt;
    }
    return Anomaly {usual, difference, difference > 0};
}

} // namespace larkspire::DailyAnomalyDetector
