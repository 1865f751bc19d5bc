/*
 * Turns the notch's current and target size and its swipe state into one blur, opacity and scale.
 * The input properties share inputChanged, which the constructor ties to recompute(); that gathers
 * the fields into an Input, runs effect() on it and signals when the result differs. effect()
 * works from its argument alone, so the inputs may be set in any order and no earlier frame
 * matters.
 */
#include "Shared/NotchSurface/ResizeAwareBlurModifier.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

// A difference of this fraction of the target size counts as the full effect.
constexpr double kFullEffectFraction = 0.1;
constexpr double kGreatestResizeBlur = 20;
constexpr double kGreatestDimming = 0.9;
constexpr double kStretchThreshold = 0.001;
// Content taller than the closed notch by more than this is the tall (expanded) kind.
constexpr double kHeightTolerance = 1;

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// How far one side still has to go, as a share of the full-effect distance.
double resizeProgress(double animated, double target)
{
    // Guards the division below; the negated test would turn away a NaN as well.
    if (!(target > 0)) {
        return 0;
    }
    // With a target of 200, an animated size of 190 gives 10 / 20 = 0.5. The result can exceed 1,
    // so effect() caps it.
    return std::abs(target - animated) / (kFullEffectFraction * target);
}

double ratio(double animated, double target)
{
    // A negative size counts as 0, since a negative scale would mirror the content.
    return target > 0 ? std::max(animated, 0.0) / target : 1;
}

} // namespace

ResizeAwareBlurModifier::ResizeAwareBlurModifier(QObject* parent) : QObject(parent)
{
    connect(this, &ResizeAwareBlurModifier::inputChanged, this, &ResizeAwareBlurModifier::recompute);
}

ResizeAwareBlurModifier::Effect ResizeAwareBlurModifier::effect(const Input& input)
{
    const double targetWidth = finiteOr(input.targetWidth, 0);
    const double targetHeight = finiteOr(input.targetHeight, 0);
    // An unusable animated size takes the target's value: no distance left, hence no effect on
    // that axis.
    const double animatedWidth = finiteOr(input.animatedWidth, targetWidth);
    const double animatedHeight = finiteOr(input.animatedHeight, targetHeight);
    const double progress = finiteOr(input.animatedProgress, 0);

    const double widthProgress = std::min(1.0, resizeProgress(animatedWidth, targetWidth));
    const double heightProgress = resizeProgress(animatedHeight, targetHeight);
    // The axis further from its target decides. A strength of 0.5 gives a blur of 10 and a dimmed
    // opacity of 1 - 0.45 = 0.55.
    const double strength = input.isResizeEffectEnabled ? std::min(1.0, std::max(widthProgress, heightProgress)) : 0;

    Effect effect;
    effect.blurRadius = std::max({kGreatestResizeBlur * strength, finiteOr(input.interactiveBlur, 0), 0.0});
    const double dimmedOpacity = std::max(1 - kGreatestDimming * strength, 0.0);
    effect.opacity = std::clamp(std::min(finiteOr(input.interactiveOpacity, 1), dimmedOpacity), 0.0, 1.0);

    const bool isTall = targetHeight > finiteOr(input.baseHeight, 0) + kHeightTolerance;
    // A stretch takes the place of the counter-scaling, so scaleX then stays 1.
    const bool isStretching = progress > kStretchThreshold && input.stretch != Stretch::none;
    if (isStretching && input.stretch == Stretch::restore) {
        effect.scaleY = isTall ? 1 + 0.02 * progress : 1 + 0.5 * progress;
    } else if (isStretching) {
        // Tall content shrinks to 0.9 at progress 1 and no further than 0.8, reached at 2; closed
        // content grows to 1.05 at progress 1.
        effect.scaleY = isTall ? std::max(1 - 0.1 * progress, 0.8) : 1 + 0.05 * progress;
    } else if (input.isResizeEffectEnabled) {
        effect.scaleX = ratio(animatedWidth, targetWidth);
        effect.scaleY = ratio(animatedHeight, targetHeight);
    }
    return effect;
}

void ResizeAwareBlurModifier::recompute()
{
    // Any other text counts as no stretch.
    const Stretch stretch = swipeInteraction_ == QLatin1String("dismiss") ? Stretch::dismiss
        : swipeInteraction_ == QLatin1String("restore")                   ? Stretch::restore
                                                                          : Stretch::none;
    const Effect next = effect({animatedWidth_, animatedHeight_, targetWidth_, targetHeight_, baseHeight_,
        isResizeEffectEnabled_, interactiveBlur_, interactiveOpacity_, animatedProgress_, stretch});
    // Some input changes leave the effect as it was, such as a new baseHeight while nothing
    // stretches; bindings then stay untouched.
    if (next != effect_) {
        effect_ = next;
        Q_EMIT effectChanged();
    }
}

} // namespace larkspire
