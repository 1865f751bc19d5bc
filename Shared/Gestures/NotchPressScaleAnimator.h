#pragma once

// Plays the notch's press scale towards a target with the curve the pointer
// interaction asks for (the cushion's ease-out, the grow, the rebound spring),
// writing each frame through `apply`. The target is the scale the interaction
// reasons about; the frames are what the surface and the input shape show.
// A curve without animation, or a zero duration, applies the target at once.

#include "Core/Notch/NotchAnimation.h"

#include <QObject>
#include <QVariantAnimation>

#include <functional>

namespace larkspire {

class NotchPressScaleAnimator : public QObject {
    Q_OBJECT
public:
    explicit NotchPressScaleAnimator(
        std::function<void(double)> apply, double initial = 1.0, QObject* parent = nullptr);

    void animateTo(double target, const NotchAnimation& animation);
    double target() const { return target_; }
    bool isRunning() const { return animation_.state() == QAbstractAnimation::Running; }

private:
    std::function<void(double)> apply_;
    QVariantAnimation animation_;
    double target_;
    double shown_;
};

} // namespace larkspire
