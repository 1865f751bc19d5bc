#include "CalendarApplication.h"

#include "Platform/ApplicationActivator.h"
#include "Platform/DefaultApplications.h"

namespace larkspire {

CalendarApplication::CalendarApplication(DefaultApplications& defaults, ApplicationActivator& activator)
    : defaults_(defaults), activator_(activator)
{
}

const QString& CalendarApplication::applicationId()
{
    if (applicationId_.isEmpty()) {
        applicationId_ = defaults_.defaultApplication(QStringLiteral("text/calendar"));
        if (applicationId_.isEmpty()) {
            applicationId_ = QStringLiteral("org.gnome.Calendar");
        }
    }
    return applicationId_;
}

bool CalendarApplication::open()
{
    return activator_.openOrActivate(applicationId());
}

} // namespace larkspire
