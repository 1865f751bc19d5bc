#pragma once

// The calendar application: the desktop's default for "text/calendar", else
// GNOME Calendar. The default is asked for once, in the background as the
// feature starts (the desktop's answer can take seconds, which the notch must
// not wait for), and then remembered. Main thread only.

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

    // Its desktop-file id; none while the desktop has not answered yet.
    const std::optional<QString>& applicationId() const { return applicationId_; }
    // Opens it, or brings it forward where it runs; before the desktop has
    // answered, as soon as it does.
    void open();

private:
    void resolved(const QString& defaultId);

    ApplicationActivator& activator_;
    std::optional<QString> applicationId_;
    bool opensWhenResolved_ = false;
    SerialQueue lookup_ {QStringLiteral("com.larkspire.calendar.application")};
};

} // namespace larkspire
