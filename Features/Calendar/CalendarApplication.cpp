/*
 * Finds the calendar application on a background queue and opens it, at once or as soon as it is
 * known. An open() that comes too early leaves a flag and starts the lookup; the answer returns to
 * the main thread in take(), which stores the id, announces it and then serves the waiting open.
 * The members are touched on the main thread only, so they need no lock.
 */
#include "CalendarApplication.h"

#include "Foundation/MainThread.h"
#include "Platform/ApplicationActivator.h"
#include "Platform/DefaultApplications.h"

#include <utility>

namespace larkspire {

CalendarApplication::CalendarApplication(DefaultApplications& defaults, ApplicationActivator& activator)
    : defaults_(defaults), activator_(activator)
{
}

void CalendarApplication::lookUp()
{
    // The flag is never set back, so one lookup at most is started in the object's life, however
    // often this is called.
    if (std::exchange(isLookingUp_, true)) {
        return;
    }
    // The service is captured by its own reference, so the background work reads no member of this
    // object.
    lookup_.async([this, &defaults = defaults_] {
        const QString found = defaults.defaultApplication(QStringLiteral("text/calendar"));
        postToMainThread(this, [this, found] { take(found); });
    });
}

void CalendarApplication::take(const QString& defaultId)
{
    applicationId_ = defaultId.isEmpty() ? QStringLiteral("org.gnome.Calendar") : defaultId;
    Q_EMIT resolved();
    // The flag is cleared as it is read, and several early calls of open() end in a single
    // opening.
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
        lookUp();
    }
}

} // namespace larkspire
