/*
 * Describes a timer as a notch item: priority, outline, sizes and QML views, worked out on demand
 * from the TimerSource and the settings. Collapsed and expanded views go through one helper, which
 * hands QML the source's display model and an isClockTimer flag, so the same two QML files serve
 * both timers. The collapsed notch width depends on the time text at the moment of the call, while
 * the other sizes are fixed additions to the base.
 */
#include "TimerNotchContent.h"

#include "TimerDisplayModel.h"

#include "Core/Notch/NotchActivityStroke.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

const QColor TimerNotchContent::orange = QColor(0xFF, 0x95, 0x00);

TimerNotchContent::TimerNotchContent(QString id, TimerSource source, UserDefaults& defaults,
    SettingsViewModel* settings, std::function<void()> openClockApp)
    : id_(std::move(id)),
      source_(source),
      defaults_(defaults),
      settings_(settings),
      openClockApp_(std::move(openClockApp))
{
}

int TimerNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::timer, defaults_);
}

QColor TimerNotchContent::strokeColor() const
{
    // The local item may be built without settings, so the null check must come first; it then
    // passes false and keeps the orange.
    return NotchActivityStroke::of(
        settings_ != nullptr && settings_->application().isDefaultActivityStrokeEnabled.value(), orange, 0.3F);
}

std::function<void()> TimerNotchContent::windowLink() const
{
    // An empty function stands for "no link", so callers must test it before calling. The Clock
    // item can return an empty one too, since openClockApp defaults to that.
    return source_.systemTimer() != nullptr ? openClockApp_ : std::function<void()>();
}

double TimerNotchContent::minimalTimerSize() const
{
    const QString text = source_.timeText();
    // "1h 30min" gives 170 and "4:05" gives 110. A text with neither mark, such as an empty one,
    // takes the wider value.
    if (text.contains(u'h')) {
        return 170;
    }
    return text.contains(u':') ? 110 : 170;
}

QSizeF TimerNotchContent::size(double baseWidth, double baseHeight) const
{
    return {baseWidth + minimalTimerSize(), baseHeight};
}

QSizeF TimerNotchContent::expandedSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 170, baseHeight + 60};
}

NotchCornerRadii TimerNotchContent::expandedCornerRadius(double) const
{
    return {20, 38};
}

QSizeF TimerNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 60, baseHeight};
}

QSizeF TimerNotchContent::expandedDynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 225, baseHeight + 50};
}

double TimerNotchContent::expandedDynamicIslandCornerRadius(double baseHeight) const
{
    return baseHeight * 0.5;
}

NotchViewDescription TimerNotchContent::view(const QString& fileName) const
{
    // The description carries the model's address, so the timer's view model must outlive the
    // views made from it.
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/Timer/Views/") + fileName), &source_.display(),
        {{QStringLiteral("isClockTimer"), source_.systemTimer() != nullptr}}};
}

NotchViewDescription TimerNotchContent::makeView() const
{
    return view(QStringLiteral("TimerMinimalNotchView.qml"));
}

NotchViewDescription TimerNotchContent::makeExpandedView() const
{
    return view(QStringLiteral("TimerExpandedNotchView.qml"));
}

} // namespace larkspire
