#pragma once

// Shows the upcoming-event activity while the calendar model has an upcoming
// event and the calendar switch is on, else hides it; with close-at-focus on,
// it also hides it while the calendar application is the active one. Each
// call sends exactly one command; the show replaces the activity in place.
// Main thread only.

namespace larkspire {

class ActiveApplicationSource;
class ApplicationSettingsStore;
class CalendarApplication;
class CalendarSettingsStore;
class CalendarViewModel;
class NotchViewModel;
class UserDefaults;

class NotchCalendarEventsHandler {
public:
    struct Dependencies {
        NotchViewModel& notchViewModel;
        CalendarViewModel& calendarViewModel;
        const CalendarSettingsStore& settings;
        const ApplicationSettingsStore& application;
        ActiveApplicationSource& activeApplications;
        CalendarApplication& calendarApplication;
        const UserDefaults& defaults;
    };

    explicit NotchCalendarEventsHandler(Dependencies dependencies);

    void handleCalendarEvent(bool hasUpcomingEvent);
    void hideActivity();

private:
    bool isCalendarApplicationActive();

    Dependencies dependencies_;
};

} // namespace larkspire
