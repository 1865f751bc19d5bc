/*
 * Offers two routes to the Clock: openClockApp() tries the link and otherwise ends in openClock(),
 * whose result it drops, so a caller that must know about failure has to use openClock() directly.
 */
#include "ClockAppOpener.h"

#include "Platform/ApplicationActivator.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/UrlSchemeHandlers.h"

#include <QUrl>

namespace larkspire {

ClockAppOpener::ClockAppOpener(DesktopWorkspace& workspace, ApplicationActivator& activator, UrlSchemeHandlers& schemes)
    : workspace_(workspace), activator_(activator), schemes_(schemes)
{
}

void ClockAppOpener::openClockApp()
{
    const QString scheme = QStringLiteral("clock-timer-running");
    if (schemes_.hasHandler(scheme) && workspace_.openURL(QUrl(scheme + u':'))) {
        return;
    }
    openClock();
}

bool ClockAppOpener::openClock()
{
    return activator_.openOrActivate(clockApplicationID());
}

} // namespace larkspire
