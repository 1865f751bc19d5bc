/*
 * Builds a complete set of curves and pauses for the notch. A preset supplies three numbers, which
 * fixed response offsets and two damping fractions turn into individual springs; reduced motion
 * bypasses the preset altogether. A field added to NotchAnimations has to be assigned in both
 * builders, or it keeps its default, which for a curve means no animation.
 */
#include "Core/Notch/NotchAnimations.h"

namespace larkspire {

namespace {

struct PresetTiming {
    double response;
    double blendDuration;
    double hideShowDelay;
};

PresetTiming timing(NotchAnimationPreset preset)
{
    switch (preset) {
    case NotchAnimationPreset::snappy:
        return {0.41, 0.12, 0.28};
    case NotchAnimationPreset::fast:
        return {0.44, 0.15, 0.31};
    case NotchAnimationPreset::balanced:
        return {0.47, 0.18, 0.34};
    case NotchAnimationPreset::slow:
        return {0.50, 0.22, 0.37};
    case NotchAnimationPreset::relaxed:
        return {0.53, 0.25, 0.40};
    }
    // Reached only by a value outside the enumerators; it repeats the balanced timing.
    return {0.47, 0.18, 0.34};
}

// Shared by both sets, so neither the preset nor reduced motion changes the pacing of the queue.
constexpr double queuePacingDelay = 0.1;
// Collapsing is the slowest movement and expanding the quickest.
constexpr double expandResponseChange = -0.02;
constexpr double collapseResponseChange = 0.08;
// Both fractions are below 1, so the springs overshoot a little, the firm one less.
constexpr double firmDamping = 0.825;
constexpr double softDamping = 0.8;

NotchAnimations presetSet(NotchAnimationPreset preset)
{
    const PresetTiming t = timing(preset);
    // Only the response is shifted; the blend duration stays the preset's own. For balanced
    // (0.47), expanding gets 0.45 and closing 0.55.
    const auto spring = [&](double responseChange, double damping) {
        return NotchAnimation::spring(t.response + responseChange, damping, t.blendDuration);
    };
    NotchAnimations set;
    set.contentUpdate = spring(0, firmDamping);
    set.contentHide = spring(0, firmDamping);
    set.contentShow = spring(0, softDamping);
    set.openContentTransition = spring(0, softDamping);
    set.expandLiveActivity = spring(expandResponseChange, softDamping);
    set.expandLiveActivityContentTransition = spring(expandResponseChange, softDamping);
    set.closeLiveActivity = spring(collapseResponseChange, firmDamping);
    // Uses the expand offset on purpose of speed: the content swaps with a shorter response than
    // the closing outline around it.
    set.closeLiveActivityContentTransition = spring(expandResponseChange, softDamping);
    set.stretchReset = spring(0, firmDamping);
    set.strokeVisibility = spring(0, firmDamping);
    set.notchVisibility = spring(0, firmDamping);
    set.focusCloseStretch = spring(0, softDamping);
    set.hideShowDelay = t.hideShowDelay;
    set.queuePacingDelay = queuePacingDelay;
    set.isReduced = false;
    return set;
}

NotchAnimations reducedSet()
{
    const NotchAnimation fade = NotchAnimation::easeOut(0.16);
    NotchAnimations set;
    // A curve missing from this list would stay Curve::none and change abruptly under reduced
    // motion.
    for (NotchAnimation* animation :
        {&set.contentUpdate, &set.contentHide, &set.contentShow, &set.openContentTransition, &set.expandLiveActivity,
            &set.expandLiveActivityContentTransition, &set.closeLiveActivity, &set.closeLiveActivityContentTransition,
            &set.stretchReset, &set.strokeVisibility, &set.notchVisibility, &set.focusCloseStretch}) {
        *animation = fade;
    }
    set.hideShowDelay = 0.18;
    set.queuePacingDelay = queuePacingDelay;
    set.isReduced = true;
    return set;
}

} // namespace

NotchAnimations NotchAnimations::current(NotchAnimationPreset preset, bool reduceMotion)
{
    return reduceMotion ? reduced() : presetSet(preset);
}

const NotchAnimations& NotchAnimations::reduced()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid; current() hands out a copy.
    static const NotchAnimations set = reducedSet();
    return set;
}

} // namespace larkspire
