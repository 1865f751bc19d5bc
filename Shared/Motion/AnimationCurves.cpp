/*
 * Turns an animation's kind and numbers into the map QML reads. The of() overloads pick the kind
 * and hand over to spring() or easeOut(). Whatever the kind, curve() builds the map last, so
 * seconds become milliseconds in one place.
 */
#include "Shared/Motion/AnimationCurves.h"

#include "Shared/Motion/SpringEasing.h"

#include <QEasingCurve>
#include <QPointF>

#include <cmath>

namespace larkspire {

namespace {

QVariantMap curve(double seconds, const QEasingCurve& easing)
{
    // NaN, infinite, zero and negative lengths all become 0 ms. Rounding before the int cast keeps
    // 0.2996 s at 300 ms instead of 299.
    const double ms = std::isfinite(seconds) && seconds > 0 ? std::round(seconds * 1000) : 0;
    return {
        {QStringLiteral("duration"), static_cast<int>(ms)}, {QStringLiteral("easing"), QVariant::fromValue(easing)}};
}

QEasingCurve cubic(qreal x1, qreal y1, qreal x2, qreal y2)
{
    QEasingCurve easing(QEasingCurve::BezierSpline);
    easing.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return easing;
}

} // namespace

QVariantMap AnimationCurves::of(const NotchAnimation& animation) const
{
    switch (animation.curve()) {
    case NotchAnimation::Curve::spring:
        return spring(animation.response(), animation.dampingFraction());
    case NotchAnimation::Curve::easeOut:
        return easeOut(animation.duration());
    case NotchAnimation::Curve::none:
        break;
    }
    return curve(0, QEasingCurve(QEasingCurve::Linear));
}

QVariantMap AnimationCurves::of(const QVariant& animation) const
{
    // The type must match exactly; a value merely convertible to NotchAnimation is not taken.
    return of(animation.metaType() == QMetaType::fromType<NotchAnimation>() ? animation.value<NotchAnimation>()
                                                                            : NotchAnimation());
}

QVariantMap AnimationCurves::spring(double response, double dampingFraction) const
{
    // Both calls need the same pair: the curve stretches progress over exactly the settling time
    // that duration() reports.
    return curve(SpringEasing::duration(response, dampingFraction), SpringEasing::curve(response, dampingFraction));
}

QVariantMap AnimationCurves::easeOut(double seconds) const
{
    return curve(seconds, cubic(0, 0, 0.58, 1));
}

QVariantMap AnimationCurves::easeInOut(double seconds) const
{
    return curve(seconds, cubic(0.42, 0, 0.58, 1));
}

} // namespace larkspire
