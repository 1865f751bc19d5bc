#pragma once

// What the timers ask of the system, built together by the desktop's factory
// (or from inactive twins under tests): the alert sounds, the frontmost
// application, and the ways to bring the Clock app forward.

#include "Platform/ActiveApplicationSource.h"
#include "Platform/ApplicationActivator.h"
#include "Platform/DesktopWorkspace.h"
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

    // All inactive.
    static TimerPlatformServices inactive();
};

using TimerPlatformFactory = std::function<TimerPlatformServices()>;

} // namespace larkspire
