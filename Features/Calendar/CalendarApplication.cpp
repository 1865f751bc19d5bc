#include "CalendarApplication.h"

#include "Foundation/MainThread.h"
#include "Platform/ApplicationActivator.h"
#include "Platform/DefaultApplications.h"

#include <utility>

namespace larkspire {

CalendarApplication::CalendarApplication(DefaultApplications& defaults, ApplicationActivator& activator)
    : activator_(activator)
{
    lookup_.async([this, &defaults] {
        const QString found = defaults.defaultApplication(QStringLiteral("text/calendar"));
        postToMainThread(this, [this, found] { resolved(found); });
    });
}

void CalendarApplication::resolved(const QString& defaultId)
{
    applicationId_ = defaultId.isEmpty() ? QStringLiteral("org.gnome.Calendar") : defaultId;
    if (std::exchange(opensWhenResolved_, false)) {
        activator_.openOrActivate(*applicationId_);
    }
}

void CalendarApplication::open()
{
    if (applicationId_) {
        activator_.openOrActivate(*applicationId_);
    } else {
        opensWhenResolved_ = true;
    }
}

} // namespace larkspire
