/*
 * Turns a call's start and end into requests to show or hide its live activity. The activity is
 * hidden by its fixed content id, so no pointer to the shown content is kept.
 */
#include "NotchMeetingsEventsHandler.h"

#include "MeetingNotchContent.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

NotchMeetingsEventsHandler::NotchMeetingsEventsHandler(NotchViewModel& notchViewModel,
    MeetingsViewModel& meetingsViewModel, SettingsViewModel& settings, const UserDefaults& defaults)
    : notchViewModel_(notchViewModel), meetingsViewModel_(meetingsViewModel), settings_(settings), defaults_(defaults)
{
}

void NotchMeetingsEventsHandler::handle(MeetingEvent event)
{
    switch (event) {
    case MeetingEvent::started:
        // The setting counts only at the start. The end does not ask it, so an activity shown
        // before the setting was turned off is still hidden.
        if (settings_.mediaAndFiles().isMeetingsLiveActivityEnabled.value()) {
            notchViewModel_.send(NotchState::showLiveActivity(
                std::make_shared<MeetingNotchContent>(meetingsViewModel_, settings_, defaults_)));
        }
        break;
    case MeetingEvent::stopped:
        notchViewModel_.send(NotchState::hideLiveActivity(MeetingNotchContent::contentID()));
        break;
    }
}

} // namespace larkspire
