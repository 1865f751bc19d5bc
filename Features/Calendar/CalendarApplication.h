#pragma once

// The calendar application: the desktop's default for "text/calendar", else
// GNOME Calendar. It is asked for once and then remembered. Main thread only.

#include <QString>

namespace larkspire {

class ApplicationActivator;
class DefaultApplications;

class CalendarApplication {
public:
    CalendarApplication(DefaultApplications& defaults, ApplicationActivator& activator);

    // Its desktop-file id.
    const QString& applicationId();
    // Opens it, or brings it forward where it runs; false when it is not installed.
    bool open();

private:
    DefaultApplications& defaults_;
    ApplicationActivator& activator_;
    QString applicationId_;
};

} // namespace larkspire
