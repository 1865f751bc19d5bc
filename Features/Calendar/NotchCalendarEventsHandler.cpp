/*
 * Turns each calendar update into one command to the notch's view model, reading the switches at
 * that moment instead of watching them, so a changed switch counts from the next call.
 */
#include "NotchCalendarEventsHandler.h"

#include "CalendarApplication.h"
#include "CalendarNotchContent.h"
#include "CalendarSettingsStore.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/ApplicationSettingsStore.h"
#include "Platform/ActiveApplicationSource.h"

namespace larkspire {

NotchCalendarEventsHandler::NotchCalendarEventsHandler(Dependencies dependencies) : dependencies_(dependencies)
{
}

void NotchCalendarEventsHandler::handleCalendarEvent(bool hasUpcomingEvent)
{
    // The active application is looked up last, and only when an event is due and both switches
    // are on.
    if (!hasUpcomingEvent || !dependencies_.settings.isCalendarLiveActivityEnabled.value()
        || (dependencies_.application.isCloseAtFocusLiveActivityEnabled.value() && isCalendarApplicationActive())) {
        hideActivity();
        return;
    }
    dependencies_.notchViewModel.send(NotchState::showLiveActivity(
        std::make_shared<CalendarNotchContent>(dependencies_.calendarViewModel, dependencies_.defaults)));
}

void NotchCalendarEventsHandler::hideActivity()
{
    // The content is named by its ID, so the handler need not keep what it showed.
    dependencies_.notchViewModel.send(NotchState::hideLiveActivity(CalendarNotchContent::contentID()));
}

bool NotchCalendarEventsHandler::isCalendarApplicationActive()
{
    const std::optional<ActiveApplication> active = dependencies_.activeApplications.activeApplication();
    const std::optional<QString>& calendar = dependencies_.calendarApplication.applicationId();
    // If either ID is unknown, the calendar counts as not active and the activity may show.
    return active && calendar && active->applicationId == *calendar;
}

} // namespace larkspire
