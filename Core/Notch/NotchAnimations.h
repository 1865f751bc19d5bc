#pragma once

// The animations and pauses with which every transition of the notch plays,
// for one animation preset or for reduced motion. The engine and the view model
// ask for a fresh value every time they animate, so a changed setting applies
// to the next transition:
//
//   const NotchAnimations animations = NotchAnimations::current(preset, reduceMotion);
//   animations.contentShow    // the curve of content coming on

#include "Core/Notch/NotchAnimation.h"
#include "Core/Notch/NotchAnimationPreset.h"

namespace larkspire {

struct NotchAnimations {
    // Refreshing content in place (same id).
    NotchAnimation contentUpdate;
    // Taking content off; also the menu bar being revealed over the notch.
    NotchAnimation contentHide;
    // Putting content on; also the menu bar hiding again and the reduced content transition.
    NotchAnimation contentShow;
    // Removal of compact content.
    NotchAnimation openContentTransition;
    NotchAnimation expandLiveActivity;
    // Insertion of expanded content.
    NotchAnimation expandLiveActivityContentTransition;
    NotchAnimation closeLiveActivity;
    // Removal of expanded content and insertion of compact content.
    NotchAnimation closeLiveActivityContentTransition;
    // The swipe stretch springing back.
    NotchAnimation stretchReset;
    // The notch outline appearing or disappearing.
    NotchAnimation strokeVisibility;
    // Live activities hidden or shown again for fullscreen apps.
    NotchAnimation notchVisibility;
    // The stretch played before a Focus activity closes.
    NotchAnimation focusCloseStretch;
    // Seconds between taking content off and putting new content on.
    double hideShowDelay = 0;
    // Seconds between two queued notch commands.
    double queuePacingDelay = 0;
    // This is the reduced-motion set.
    bool isReduced = false;

    // The reduced set when `reduceMotion` is true, else the preset's set.
    static NotchAnimations current(NotchAnimationPreset preset, bool reduceMotion);
    // The reduced-motion set: one short ease-out curve everywhere.
    static const NotchAnimations& reduced();
};

} // namespace larkspire
