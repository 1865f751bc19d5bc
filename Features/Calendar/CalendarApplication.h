#pragma once

// The calendar application: the desktop's default for "text/calendar", else
// GNOME Calendar. The default is asked for once, in the background, when the
// calendars are first read or the application is first opened (the desktop's
// answer can take seconds and starts a dozen processes, which neither the
// notch nor start-up must wait for), and then remembered. Main thread only.

#include "Foundation/SerialQueue.h"

#include <QObject>
#include <QString>

#include <optional>

namespace larkspire {

class ApplicationActivator;
class DefaultApplications;

class CalendarApplication final : public QObject {
    Q_OBJECT
public:
    // `defaults` is asked from a thread of the lookup's own: it outlives this.
    CalendarApplication(DefaultApplications& defaults, ApplicationActivator& activator);

    // Asks the desktop for its default, once.
    void lookUp();
    // Its desktop-file id; none while the desktop has not answered yet.
    const std::optional<QString>& applicationId() const { return applicationId_; }
    // Opens it, or brings it forward where it runs; before the desktop has
    // answered, as soon as it does.
    void open();

Q_SIGNALS:
    // The desktop answered: the id is known from now on.
    void resolved();

private:
    void take(const QString& defaultId);

    DefaultApplications& defaults_;
    ApplicationActivator& activator_;
    std::optional<QString> applicationId_;
    bool opensWhenResolved_ = false;
    bool isLookingUp_ = false;
    SerialQueue lookup_ {QStringLiteral("com.larkspire.calendar.application")};
};

} // namespace larkspire
