/*
 * Builds the timers' services in one positional list, whose order must match
 * TimerPlatformServices. Unlike the other desktop factories that use X11 classes, it does not ask
 * for the display type first: the X11 application source is created on any display.
 */
#include "Platform/Linux/DesktopTimerPlatform.h"

#include "Platform/Linux/BootClockTimer.h"
#include "Platform/Linux/DesktopApplicationActivator.h"
#include "Platform/Linux/FreedesktopWorkspace.h"
#include "Platform/Linux/OnDemandSoundFilePlayback.h"
#include "Platform/Linux/X11ActiveApplicationSource.h"
#include "Platform/Linux/XdgMimeDefaultApplications.h"

#include <QDBusConnection>

namespace larkspire::DesktopTimerPlatform {

TimerPlatformServices make()
{
    return {std::make_unique<OnDemandSoundFilePlayback>(), std::make_unique<X11ActiveApplicationSource>(),
        std::make_unique<FreedesktopWorkspace>(QDBusConnection::sessionBus()),
        std::make_unique<DesktopApplicationActivator>(), std::make_unique<XdgMimeDefaultApplications>(),
        std::make_unique<BootClockTimer>()};
}

} // namespace larkspire::DesktopTimerPlatform
