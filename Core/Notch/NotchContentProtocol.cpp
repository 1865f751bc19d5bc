/*
 * Supplies the behaviour a live activity gets for whatever it does not override: compact only,
 * priority 0, restorable and dismissable by swipe. Several defaults call other virtual methods, so
 * one override can change more than its own answer: the expanded size, radii and view follow the
 * compact ones, and the tap and hover answers follow isExpandable().
 */
#include "Core/Notch/NotchContentProtocol.h"

#include "Core/Notch/NotchActivityStroke.h"

namespace larkspire {

QString NotchContentProtocol::stackID() const
{
    return id();
}

int NotchContentProtocol::priority() const
{
    return 0;
}

QColor NotchContentProtocol::strokeColor() const
{
    return NotchActivityStroke::common();
}

bool NotchContentProtocol::isExpandable() const
{
    return false;
}

bool NotchContentProtocol::expandsOnTap() const
{
    return isExpandable();
}

bool NotchContentProtocol::isRestorable() const
{
    return true;
}

bool NotchContentProtocol::usesContentResizeEffect() const
{
    return true;
}

bool NotchContentProtocol::staysOpenWhenPointerLeaves() const
{
    return false;
}

bool NotchContentProtocol::isSwipeDismissable() const
{
    return true;
}

// Empty means no link; a caller has to test it first, since invoking an empty std::function
// throws.
std::function<void()> NotchContentProtocol::windowLink() const
{
    return {};
}

QSizeF NotchContentProtocol::expandedSize(double baseWidth, double baseHeight) const
{
    return size(baseWidth, baseHeight);
}

// A base radius of 12 gives 8 and 12. Below 4 the first radius would turn negative, which the
// minimum height in NotchBaseGeometry prevents (12 / 3 − 4 = 0).
NotchCornerRadii NotchContentProtocol::cornerRadius(double baseRadius) const
{
    return {baseRadius - 4, baseRadius};
}

NotchCornerRadii NotchContentProtocol::expandedCornerRadius(double baseRadius) const
{
    return cornerRadius(baseRadius);
}

NotchViewDescription NotchContentProtocol::makeExpandedView() const
{
    return makeView();
}

// False only when a tap expands the content. Expandable content that overrides expandsOnTap() to
// return false gets true here.
bool NotchContentProtocol::opensHomePagesOnHover() const
{
    return !isExpandable() || !expandsOnTap();
}

bool NotchContentProtocol::opensHomePagesWhenNotchOpens() const
{
    return false;
}

std::function<void()> NotchContentProtocol::tapAction() const
{
    return {};
}

bool NotchContentProtocol::appliesPressScale() const
{
    return true;
}

bool NotchContentProtocol::allowsSwipeGesturesWhileExpanded() const
{
    return true;
}

bool NotchContentProtocol::isDismissableOnlyWhenExpanded() const
{
    return false;
}

bool NotchContentProtocol::handsBackToActivityBeneath() const
{
    return false;
}

bool NotchContentProtocol::awaitsCompletion() const
{
    return false;
}

bool NotchContentProtocol::expandsWhileLocked() const
{
    return false;
}

bool NotchContentProtocol::staysCollapsedWhileLocked() const
{
    return false;
}

bool NotchContentProtocol::closesWhenWindowLinkOpens() const
{
    return false;
}

} // namespace larkspire
