/*
 * Provides the finished timer's notch item and the actions behind its buttons. The item shares
 * ownership of the actions object, which its view uses as model. Each button silences the alert
 * before running the callback it was given.
 */
#include "TimerFinishedNotchContent.h"

#include "TimerNotchContent.h"
#include "TimerSoundPlayer.h"

#include "Core/Notch/NotchContentPriority.h"

namespace larkspire {

TimerFinishedActions::TimerFinishedActions(QString title, QString restartTitle, std::function<void()> onDismiss,
    std::function<void()> onRestart, TimerSoundPlayer& sound)
    : title_(std::move(title)),
      restartTitle_(std::move(restartTitle)),
      onDismiss_(std::move(onDismiss)),
      onRestart_(std::move(onRestart)),
      sound_(sound)
{
}

void TimerFinishedActions::dismiss()
{
    // Silenced here as well, so the sound stops even when no callback was given.
    silence();
    if (onDismiss_) {
        onDismiss_();
    }
}

void TimerFinishedActions::restart()
{
    // With no restart callback, for which canRestart is false, this only silences the alert.
    silence();
    if (onRestart_) {
        onRestart_();
    }
}

void TimerFinishedActions::silence()
{
    sound_.stop();
}

TimerFinishedNotchContent::TimerFinishedNotchContent(
    std::shared_ptr<TimerFinishedActions> actions, UserDefaults& defaults)
    : actions_(std::move(actions)), defaults_(defaults)
{
}

int TimerFinishedNotchContent::priority() const
{
    // Resolved from the defaults at each call, so nothing is cached here.
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::timer, defaults_);
}

QColor TimerFinishedNotchContent::strokeColor() const
{
    // Works on a copy, so the shared orange keeps its own alpha.
    QColor tint = TimerNotchContent::orange;
    tint.setAlphaF(0.4F);
    return tint;
}

QSizeF TimerFinishedNotchContent::size(double baseWidth, double baseHeight) const
{
    // A base of 200 by 32 gives 330 by 92 here, and 385 by 82 in dynamicIslandSize.
    return {baseWidth + 130, baseHeight + 60};
}

NotchCornerRadii TimerFinishedNotchContent::cornerRadius(double) const
{
    // Fixed radii; the base radius passed in is ignored.
    return {20, 38};
}

NotchViewDescription TimerFinishedNotchContent::makeView() const
{
    // The view also silences the player when it goes, which may be after this item.
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/Timer/Views/TimerFinishedNotchView.qml")), actions_.get(),
        {{QStringLiteral("soundPlayer"), QVariant::fromValue<QObject*>(&actions_->soundPlayer())}}};
}

QSizeF TimerFinishedNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 185, baseHeight + 50};
}

double TimerFinishedNotchContent::expandedDynamicIslandCornerRadius(double baseHeight) const
{
    // Half the base height, not half the enlarged one: a base of 32 gives 16.
    return baseHeight * 0.5;
}

} // namespace larkspire
