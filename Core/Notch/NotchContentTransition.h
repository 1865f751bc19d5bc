#pragma once

// How content enters and leaves the notch when the presentation changes (a new
// item, or the same item switching between compact and expanded): the active
// end of each side's transition, the animation it runs with and, for the
// entrance, a delay. Chosen from the current animations:
//
//   const NotchContentTransition transition
//       = NotchContentTransition::make(animations, notchHeight, baseHeight, isExpandedPresentation);
//
//   reduced motion        both sides fade, with `contentShow`
//   expanded presentation in:  expandedContentInsertion, `expandLiveActivityContentTransition`, 0.07 s later
//                         out: notchExpandedRemoval, `closeLiveActivityContentTransition`
//   compact presentation  in:  notchCompact, `closeLiveActivityContentTransition`
//                         out: notchCompact, `openContentTransition`
//
// A gadget so that QML reads it.

#include "Core/Notch/NotchAnimation.h"
#include "Core/Notch/NotchAnimations.h"
#include "Core/Notch/NotchTransitionModifier.h"

#include <QMetaType>
#include <QObject>

namespace larkspire {

struct NotchContentTransition {
    Q_GADGET
    Q_PROPERTY(larkspire::NotchTransitionModifier insertion MEMBER insertion)
    Q_PROPERTY(larkspire::NotchAnimation insertionAnimation MEMBER insertionAnimation)
    Q_PROPERTY(double insertionDelay MEMBER insertionDelay)
    Q_PROPERTY(larkspire::NotchTransitionModifier removal MEMBER removal)
    Q_PROPERTY(larkspire::NotchAnimation removalAnimation MEMBER removalAnimation)
public:
    NotchTransitionModifier insertion;
    NotchAnimation insertionAnimation;
    // Seconds before the entrance starts.
    double insertionDelay = 0;
    NotchTransitionModifier removal;
    NotchAnimation removalAnimation;

    static NotchContentTransition make(
        const NotchAnimations& animations, double notchHeight, double baseHeight, bool isExpandedPresentation);

    bool operator==(const NotchContentTransition&) const = default;
};

} // namespace larkspire

Q_DECLARE_METATYPE(larkspire::NotchContentTransition)
