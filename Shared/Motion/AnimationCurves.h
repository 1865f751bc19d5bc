#pragma once

// The notch's animations as Qt Quick animations: a NotchAnimation (spring,
// ease-out or none) becomes a duration in milliseconds and an easing curve
// that QML animations take as they are:
//
//   readonly property var curve: AnimationCurves.of(viewModel.changeAnimation)
//   NumberAnimation { duration: curve.duration; easing: curve.easing }
//
// A spring's curve is its own motion (it overshoots where the spring does),
// lasting until it settles (SpringEasing). The blend duration of a
// spring only matters where one spring takes over another mid-flight; a Qt
// Quick animation restarts from the current value, so it is not used.
// Registered as the singleton "AnimationCurves" of "Larkspire.Motion".

#include "Core/Notch/NotchAnimation.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class AnimationCurves : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // {duration (ms), easing (QEasingCurve)}
    QVariantMap of(const NotchAnimation& animation) const;
    // For QML: a NotchAnimation, or anything else (undefined, null) for no animation.
    Q_INVOKABLE QVariantMap of(const QVariant& animation) const;
    Q_INVOKABLE QVariantMap spring(double response, double dampingFraction) const;
    Q_INVOKABLE QVariantMap easeOut(double seconds) const;
    Q_INVOKABLE QVariantMap easeInOut(double seconds) const;
};

} // namespace larkspire
