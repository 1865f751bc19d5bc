/*
 * Describes the lock activity to the notch: a size that widens the base by an amount set by the
 * style, and a QML view that receives the lock-screen manager and the style's raw value.
 */
#include "LockScreenNotchContent.h"

#include "Core/LockScreen/LockScreenManager.h"

namespace larkspire {

LockScreenNotchContent::LockScreenNotchContent(QString id, LockScreenManager& manager, LockScreenStyle style)
    : id_(std::move(id)), manager_(&manager), style_(style)
{
}

QSizeF LockScreenNotchContent::size(double baseWidth, double baseHeight) const
{
    // A base width of 200 becomes 255 when compact and 350 otherwise.
    return {baseWidth + (style_ == LockScreenStyle::compact ? 55 : 150), baseHeight};
}

QSizeF LockScreenNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + (style_ == LockScreenStyle::compact ? 30 : 100), baseHeight};
}

NotchViewDescription LockScreenNotchContent::makeView() const
{
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/LockScreen/Views/LockScreenNotchView.qml")), manager_.data(),
        {{QStringLiteral("style"), rawValue(style_)}}};
}

} // namespace larkspire
