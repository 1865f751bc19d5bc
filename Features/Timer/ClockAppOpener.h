#pragma once

// Brings the Clock app's running timer forward: its "clock-timer-running:"
// link goes to the desktop only where a program is named for that scheme
// (xdg-open would hand an unknown one to a browser); otherwise, or when the
// link cannot be opened, the Clock app ("com.apple.clock") is opened or
// brought forward. Main thread only.

#include <QString>

namespace larkspire {

class ApplicationActivator;
class DesktopWorkspace;
class UrlSchemeHandlers;

class ClockAppOpener {
public:
    static QString clockApplicationID() { return QStringLiteral("com.apple.clock"); }

    ClockAppOpener(DesktopWorkspace& workspace, ApplicationActivator& activator, UrlSchemeHandlers& schemes);

    void openClockApp();
    // Opens the Clock app itself; false when there is none.
    bool openClock();

private:
    DesktopWorkspace& workspace_;
    ApplicationActivator& activator_;
    UrlSchemeHandlers& schemes_;
};

} // namespace larkspire
