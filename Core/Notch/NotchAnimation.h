#pragma once

// One animation curve with which the surface animates a change of the notch:
// a spring (response, damping fraction, blend duration, all seconds except the
// dimensionless damping fraction), an ease-out curve of a given duration, or
// none (the change is applied without animation).
//
// It is a gadget so that QML reads it: `animation.curve`, `animation.response`...

#include <QMetaType>
#include <QObject>

namespace larkspire {

class NotchAnimation {
    Q_GADGET
    Q_PROPERTY(Curve curve READ curve CONSTANT)
    Q_PROPERTY(double response READ response CONSTANT)
    Q_PROPERTY(double dampingFraction READ dampingFraction CONSTANT)
    Q_PROPERTY(double blendDuration READ blendDuration CONSTANT)
    Q_PROPERTY(double duration READ duration CONSTANT)
public:
    enum class Curve { none, spring, easeOut };
    Q_ENUM(Curve)

    // No animation.
    NotchAnimation() = default;
    static NotchAnimation spring(double response, double dampingFraction, double blendDuration);
    static NotchAnimation easeOut(double duration);

    Curve curve() const { return curve_; }
    bool isAnimated() const { return curve_ != Curve::none; }
    double response() const { return response_; }
    double dampingFraction() const { return dampingFraction_; }
    double blendDuration() const { return blendDuration_; }
    // The length of an ease-out curve; 0 for the other curves.
    double duration() const { return duration_; }

    bool operator==(const NotchAnimation&) const = default;

private:
    Curve curve_ = Curve::none;
    double response_ = 0;
    double dampingFraction_ = 0;
    double blendDuration_ = 0;
    double duration_ = 0;
};

} // namespace larkspire

Q_DECLARE_METATYPE(larkspire::NotchAnimation)
