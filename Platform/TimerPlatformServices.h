#pragma once

// What the timers ask of the system, built together by the desktop's factory
// (or from inactive twins under tests): the alert sounds, the frontmost
// application, the ways to bring the Clock app forward, and the local
// timer's wait for its end on a clock that counts a suspend.

#include "Platform/ActiveApplicationSource.h"
#include "Platform/ApplicationActivator.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/SleepCountingTimer.h"
#include "Platform/SoundFilePlayback.h"
#include "Platform/UrlSchemeHandlers.h"

#include <functional>
#include <memory>

namespace larkspire {

struct TimerPlatformServices {
    std::unique_ptr<SoundFilePlayback> soundPlayback;
    std::unique_ptr<ActiveApplicationSource> activeApplications;
    std::unique_ptr<DesktopWorkspace> workspace;
    std::unique_ptr<ApplicationActivator> activator;
    std::unique_ptr<UrlSchemeHandlers> schemeHandlers;
    std::unique_ptr<SleepCountingTimer> localTimerEnd;

    // All inactive.
    static TimerPlatformServices inactive();
};

using TimerPlatformFactory = std::function<TimerPlatformServices()>;

} // namespace larkspire
