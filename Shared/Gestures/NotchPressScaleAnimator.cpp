/*
 * Keeps two values apart: the target, which changes at once, and the shown scale, which follows
 * the animation's frames and is what the callback receives.
 */
#include "Shared/Gestures/NotchPressScaleAnimator.h"

#include "Shared/Motion/AnimationCurves.h"

#include <QEasingCurve>

namespace larkspire {

// The callback is not called for the initial value, so its receiver must already show that scale.
NotchPressScaleAnimator::NotchPressScaleAnimator(std::function<void(double)> apply, double initial, QObject* parent)
    : QObject(parent), apply_(std::move(apply)), target_(initial), shown_(initial)
{
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shown_ = value.toDouble();
        apply_(shown_);
    });
}

void NotchPressScaleAnimator::animateTo(double target, const NotchAnimation& animation)
{
    target_ = target;
    // Stopped first, so that no frame of the old curve can follow a target applied at once below.
    animation_.stop();
    const QVariantMap curve = AnimationCurves().of(animation);
    const int duration = curve.value(QStringLiteral("duration")).toInt();
    if (!animation.isAnimated() || duration <= 0) {
        shown_ = target;
        apply_(target);
        return;
    }
    // A new curve starts from what is on screen, as a retargeted animation does.
    animation_.setStartValue(shown_);
    animation_.setEndValue(target);
    animation_.setDuration(duration);
    animation_.setEasingCurve(curve.value(QStringLiteral("easing")).value<QEasingCurve>());
    animation_.start();
}

} // namespace larkspire
