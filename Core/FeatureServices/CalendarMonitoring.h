#pragma once

// The calendar feature as the shell drives it: its monitoring switch and the
// calendar access the desktop granted.

namespace larkspire {

class CalendarMonitoring {
public:
    virtual ~CalendarMonitoring() = default;
    virtual void setMonitoringEnabled(bool enabled) = 0;
    virtual void refreshAuthorizationStatus() = 0;
    // Full access to the calendars, as last refreshed.
    virtual bool hasFullAccess() const = 0;

protected:
    CalendarMonitoring() = default;
    CalendarMonitoring(const CalendarMonitoring&) = default;
    CalendarMonitoring& operator=(const CalendarMonitoring&) = default;
};

} // namespace larkspire
