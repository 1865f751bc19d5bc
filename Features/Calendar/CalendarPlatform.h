#pragma once

// What the calendar feature asks of the system; an absent service is taken as
// its inactive twin.

#include "Platform/ActiveApplicationSource.h"
#include "Platform/ApplicationActivator.h"
#include "Platform/CalendarEventStore.h"
#include "Platform/DefaultApplications.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/SleepCountingTimer.h"
#include "Platform/SoundFilePlayback.h"
#include "Platform/WorkspaceContextMonitor.h"

#include <functional>
#include <memory>

namespace larkspire {

struct CalendarPlatform {
    std::unique_ptr<CalendarEventStore> store;
    // Plays the alert sound.
    std::unique_ptr<SoundFilePlayback> soundPlayback;
    std::unique_ptr<ApplicationActivator> activator;
    std::unique_ptr<DefaultApplications> defaultApplications;
    // Opens meeting links.
    std::unique_ptr<DesktopWorkspace> workspace;
    std::unique_ptr<ActiveApplicationSource> activeApplications;
    // Reports each change of the frontmost application, for close-at-focus.
    std::unique_ptr<WorkspaceContextMonitor> frontmostChanges;
    // Times the upcoming events' refresh across a suspend.
    std::unique_ptr<SleepCountingTimer> refreshTimer;
};

// Called once, with whether the program runs under UI tests.
using CalendarPlatformFactory = std::function<CalendarPlatform(bool isRunningUITests)>;

} // namespace larkspire
