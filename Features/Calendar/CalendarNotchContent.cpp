/*
 * Tells the notch how large the activity is, which views draw it and what its link opens. The
 * compact sizes and the widths handed to the compact view both come from compactExtraWidth(), so
 * the frame and the layout inside it agree. The expanded widths depend on whether the next event
 * has a meeting link. Nothing is cached, so a changed setting or event shows in the next call.
 */
#include "CalendarNotchContent.h"

#include "CalendarTimeText.h"
#include "CalendarViewModel.h"

#include "Core/Notch/NotchContentPriority.h"
#include "Platform/UserDefaults.h"

namespace larkspire {

CalendarNotchContent::CalendarNotchContent(CalendarViewModel& calendarViewModel, const UserDefaults& defaults)
    : calendarViewModel_(calendarViewModel), defaults_(defaults)
{
}

int CalendarNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::calendar, defaults_);
}

std::function<void()> CalendarNotchContent::windowLink() const
{
    // The link may be kept longer than the model lives; the guarded pointer then reads null and
    // the call does nothing.
    return [guard = QPointer(&calendarViewModel_)] {
        if (CalendarViewModel* model = guard.data()) {
            model->openCalendarEvent();
        }
    };
}

double CalendarNotchContent::compactExtraWidth(bool isDynamicIsland) const
{
    // Read straight from the defaults, so the key must stay the one the settings store writes. A
    // missing or unknown value counts as exact, which is also the store's default.
    const auto format = fromRawValue<CalendarTimeDisplayFormat>(
        defaults_.stringValue(QStringLiteral("settings.calendar.timeDisplayFormat")))
                            .value_or(CalendarTimeDisplayFormat::exact);
    const bool twelveHour = CalendarTimeText::usesTwelveHourClock();
    switch (format) {
    // The relative text holds no clock time, so the twelve-hour convention makes no difference to
    // its width.
    case CalendarTimeDisplayFormat::relative:
        return isDynamicIsland ? 50 : 100;
    case CalendarTimeDisplayFormat::both:
        return isDynamicIsland ? (twelveHour ? 120 : 100) : (twelveHour ? 175 : 160);
    case CalendarTimeDisplayFormat::exact:
        break;
    }
    // The exact format ends up here. A twelve-hour clock needs room for its AM/PM marker: 145
    // instead of 110 beside the housing, 90 instead of 60 in the pill.
    return isDynamicIsland ? (twelveHour ? 90 : 60) : (twelveHour ? 145 : 110);
}

QSizeF CalendarNotchContent::size(double baseWidth, double baseHeight) const
{
    return {baseWidth + compactExtraWidth(false), baseHeight};
}

QSizeF CalendarNotchContent::expandedSize(double baseWidth, double baseHeight) const
{
    // A meeting link adds a Join button, hence the wider frame: a base width of 200 becomes 460
    // with a link and 330 without.
    return {baseWidth + (calendarViewModel_.nextEventHasMeetingLink() ? 260 : 130), baseHeight + 90};
}

NotchCornerRadii CalendarNotchContent::expandedCornerRadius(double) const
{
    return {24, 36};
}

// One description serves both the notch and the pill, so both extra widths are passed along. They
// are plain numbers taken at this call and do not follow a later change of the time format.
NotchViewDescription CalendarNotchContent::makeView() const
{
    // The time has the half of the extra width beside the housing, less the view's inset.
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/Calendar/Views/CalendarMinimalNotchView.qml")),
        &calendarViewModel_,
        {{QStringLiteral("notchExtraWidth"), compactExtraWidth(false)},
            {QStringLiteral("pillExtraWidth"), compactExtraWidth(true)}}};
}

NotchViewDescription CalendarNotchContent::makeExpandedView() const
{
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/Calendar/Views/CalendarExpandedNotchView.qml")),
        &calendarViewModel_, {}};
}

QSizeF CalendarNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + compactExtraWidth(true), baseHeight};
}

QSizeF CalendarNotchContent::expandedDynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + (calendarViewModel_.nextEventHasMeetingLink() ? 300 : 200), baseHeight + 80};
}

} // namespace larkspire
