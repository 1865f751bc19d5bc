/*
 * Builds animated curves from a default-constructed value, so the parameters a curve does not use
 * stay 0 and the memberwise operator== treats curves built from equal arguments as equal.
 */
#include "Core/Notch/NotchAnimation.h"

namespace larkspire {

NotchAnimation NotchAnimation::spring(double response, double dampingFraction, double blendDuration)
{
    NotchAnimation animation;
    animation.curve_ = Curve::spring;
    animation.response_ = response;
    animation.dampingFraction_ = dampingFraction;
    animation.blendDuration_ = blendDuration;
    return animation;
}

NotchAnimation NotchAnimation::easeOut(double duration)
{
    NotchAnimation animation;
    animation.curve_ = Curve::easeOut;
    animation.duration_ = duration;
    return animation;
}

} // namespace larkspire
