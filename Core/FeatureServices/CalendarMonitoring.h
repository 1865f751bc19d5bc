#pragma once

// The calendar feature as the shell drives it: its monitoring switch and the
// calendar access the desktop granted.

#include <functional>

namespace larkspire {

class CalendarMonitoring {
public:
    virtual ~CalendarMonitoring() = default;
    virtual void setMonitoringEnabled(bool enabled) = 0;
    virtual void refreshAuthorizationStatus() = 0;
    // Refreshes from an answer asked for now, which a calendar server may give
    // late, and then runs `then`; nothing runs once the monitoring has gone.
    virtual void settleAuthorizationStatus(std::function<void()> then) = 0;
    // Stops reading the calendars, without asking them anything.
    virtual void stopAutoRefresh() = 0;
    // Full access to the calendars, as last refreshed.
    virtual bool hasFullAccess() const = 0;

protected:
    CalendarMonitoring() = default;
    CalendarMonitoring(const CalendarMonitoring&) = default;
    CalendarMonitoring& operator=(const CalendarMonitoring&) = default;
};

} // namespace larkspire
