#pragma once

// Calendar days of a time zone (the system's unless told otherwise): the day
// an instant falls on and where days start, correct on days whose midnight the
// clocks skip.

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <optional>

namespace larkspire {

class CalendarDays {
public:
    explicit CalendarDays(QTimeZone zone = QTimeZone::systemTimeZone()) : zone_(std::move(zone)) { }

    const QTimeZone& zone() const { return zone_; }
    QDate day(const QDateTime& instant) const { return instant.toTimeZone(zone_).date(); }
    // The first instant of the day; none when the zone cannot form it.
    std::optional<QDateTime> start(const QDate& day) const
    {
        const QDateTime first = day.startOfDay(zone_);
        return first.isValid() ? std::optional(first.toUTC()) : std::nullopt;
    }
    std::optional<QDateTime> startOfDay(const QDateTime& instant) const { return start(day(instant)); }
    bool isSameDay(const QDateTime& first, const QDateTime& second) const { return day(first) == day(second); }

private:
    QTimeZone zone_;
};

} // namespace larkspire
