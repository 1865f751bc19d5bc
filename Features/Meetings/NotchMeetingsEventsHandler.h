#pragma once

// Turns the meetings view model's events into notch commands: shows
// "meetings.call" on `started` while the call activity is switched on, and
// hides it on `stopped` whatever the switch says. Main thread only.

#include "MeetingEvent.h"

namespace larkspire {

class MeetingsViewModel;
class NotchViewModel;
class SettingsViewModel;
class UserDefaults;

class NotchMeetingsEventsHandler {
public:
    NotchMeetingsEventsHandler(NotchViewModel& notchViewModel, MeetingsViewModel& meetingsViewModel,
        SettingsViewModel& settings, const UserDefaults& defaults);

    void handle(MeetingEvent event);

private:
    NotchViewModel& notchViewModel_;
    MeetingsViewModel& meetingsViewModel_;
    SettingsViewModel& settings_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
