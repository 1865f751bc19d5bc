#pragma once

// The upcoming-event live activity, "calendar.upcoming": compact, the calendar
// symbol and the event's time, widened for the time format and the clock
// convention; expanded, the title, time range and location with Dismiss and,
// for a meeting link, Join Meeting. It expands on a tap; its window link opens
// the calendar application. Everything is read from the model and the
// settings when asked.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

namespace larkspire {

class CalendarViewModel;
class UserDefaults;

class CalendarNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("calendar.upcoming"); }

    CalendarNotchContent(CalendarViewModel& calendarViewModel, const UserDefaults& defaults);

    QString id() const override { return contentID(); }
    int priority() const override;
    bool isExpandable() const override { return true; }
    std::function<void()> windowLink() const override;
    QSizeF size(double baseWidth, double baseHeight) const override;
    QSizeF expandedSize(double baseWidth, double baseHeight) const override;
    NotchCornerRadii expandedCornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override;
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.3; }

    // The compact activity's extra width for the stored time format.
    double compactExtraWidth(bool isDynamicIsland) const;

private:
    CalendarViewModel& calendarViewModel_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
