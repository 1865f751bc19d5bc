#pragma once

// One end of a content transition of the notch: blur, opacity, vertical offset
// and scale about an anchor, applied to the view in that order (scale, offset,
// blur, opacity) and composited as one group. A transition runs between an
// active value and the identity:
//
//   NotchTransitionModifier::notchCompact(notchHeight, baseHeight)   // active end
//   NotchTransitionModifier()                                       // identity
//
// A gadget so that QML reads it: `modifier.blur`, `modifier.anchorsTop`...

#include <QMetaType>
#include <QObject>

namespace larkspire {

struct NotchTransitionModifier {
    Q_GADGET
    Q_PROPERTY(double blur MEMBER blur)
    Q_PROPERTY(double opacity MEMBER opacity)
    Q_PROPERTY(double offsetY MEMBER offsetY)
    Q_PROPERTY(double scaleX MEMBER scaleX)
    Q_PROPERTY(double scaleY MEMBER scaleY)
    Q_PROPERTY(bool anchorsTop MEMBER anchorsTop)
public:
    double blur = 0;
    double opacity = 1;
    // Positive moves down.
    double offsetY = 0;
    double scaleX = 1;
    double scaleY = 1;
    // The scale's anchor: the top centre when true, else the centre.
    bool anchorsTop = false;

    // Expanded content going out: squeezed towards the top, a little above its
    // place (an eighth of the height the notch has over its base).
    static NotchTransitionModifier notchExpandedRemoval(double notchHeight, double baseHeight);
    // Compact content coming in or going out: squeezed about its centre, half
    // the notch's height over its base above its place.
    static NotchTransitionModifier notchCompact(double notchHeight, double baseHeight);
    // The expanded content's own entrance: slightly small, 8 points up, blurred.
    static NotchTransitionModifier expandedContentInsertion();
    // Fully transparent, nothing else changed.
    static NotchTransitionModifier transparent();

    bool operator==(const NotchTransitionModifier&) const = default;
};

} // namespace larkspire

Q_DECLARE_METATYPE(larkspire::NotchTransitionModifier)
