/*
 * Fills each pointer of the timer services with a newly made inactive implementation, so that
 * callers find an object behind every member.
 */
#include "Platform/TimerPlatformServices.h"

#include "Platform/InactiveActiveApplicationSource.h"
#include "Platform/InactiveApplicationActivator.h"
#include "Platform/InactiveDesktopWorkspace.h"
#include "Platform/InactiveSleepCountingTimer.h"
#include "Platform/InactiveSoundFilePlayback.h"
#include "Platform/InactiveUrlSchemeHandlers.h"

namespace larkspire {

TimerPlatformServices TimerPlatformServices::inactive()
{
    // Aggregate initialisation goes by position, so the order here must match the order in which
    // the struct declares its members.
    return {std::make_unique<InactiveSoundFilePlayback>(), std::make_unique<InactiveActiveApplicationSource>(),
        std::make_unique<InactiveDesktopWorkspace>(), std::make_unique<InactiveApplicationActivator>(),
        std::make_unique<InactiveUrlSchemeHandlers>(), std::make_unique<InactiveSleepCountingTimer>()};
}

} // namespace larkspire
