#pragma once

// What every item the notch can show implements, live activity or temporary
// notification. A content type gives its id, its compact size and its view;
// everything else has a default, and every default is resolved against the
// type's own overrides (expandedSize() is the type's own size(), expandsOnTap()
// its own isExpandable(), makeExpandedView() its own makeView()):
//
//   class WifiConnectedNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
//   public:
//       QString id() const override { return id_; }
//       QSizeF size(double w, double h) const override { return {w + 70, h}; }
//       NotchViewDescription makeView() const override { return {componentUrl, viewModel, {}}; }
//   };
//
// Items are immutable and shared: NotchContentPointer. All members are read on
// the main thread, compute from the arguments and the item's own state, and have
// no side effects. Geometry is in points; W, H and R are the notch's current
// base width, base height and base corner radius.

#include "Core/Notch/NotchCornerRadii.h"
#include "Core/Notch/NotchViewDescription.h"

#include <QColor>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

namespace larkspire {

class NotchContentProtocol {
public:
    virtual ~NotchContentProtocol() = default;

    // Dotted lower-camel identity naming feature and state ("download.active").
    virtual QString id() const = 0;
    // The key under which the engine keeps a live activity: one stack entry per stackID.
    virtual QString stackID() const;
    // Rank in the live-activity stack; the higher is shown.
    virtual int priority() const;
    // Outline drawn around the notch while the item shows.
    virtual QColor strokeColor() const;
    // The item has an expanded form.
    virtual bool isExpandable() const;
    // A tap on the compact form expands it.
    virtual bool expandsOnTap() const;
    // A dismissed live activity of this item can be brought back.
    virtual bool isRestorable() const;
    // A change of size is animated with the content resize effect.
    virtual bool usesContentResizeEffect() const;
    // The expanded form stays open when the pointer leaves the notch.
    virtual bool staysOpenWhenPointerLeaves() const;
    virtual bool isSwipeDismissable() const;
    // Opens the place the item comes from; an empty function when there is none.
    virtual std::function<void()> windowLink() const;

    virtual QSizeF size(double baseWidth, double baseHeight) const = 0;
    virtual QSizeF expandedSize(double baseWidth, double baseHeight) const;
    virtual NotchCornerRadii cornerRadius(double baseRadius) const;
    virtual NotchCornerRadii expandedCornerRadius(double baseRadius) const;

    virtual NotchViewDescription makeView() const = 0;
    virtual NotchViewDescription makeExpandedView() const;

    // What the generic notch layers ask of the item instead of knowing its id.

    // Hovering over this live activity may open the home pages above it. By
    // default: unless the item expands on a tap itself.
    virtual bool opensHomePagesOnHover() const;
    // Opening the notch from the menu or the shortcut shows the home pages over
    // this item instead of expanding it (while the home pages are switched on).
    virtual bool opensHomePagesWhenNotchOpens() const;
    // What a tap on the notch does instead of expanding it; an empty function: the tap expands.
    virtual std::function<void()> tapAction() const;
    // The notch shrinks under a press while this item is displayed.
    virtual bool appliesPressScale() const;
    // The drag and swipe gestures stay on while this item is displayed expanded;
    // an item whose expanded view needs the vertical travel itself answers false.
    virtual bool allowsSwipeGesturesWhileExpanded() const;
    // A dismissal removes the item only while the notch is expanded (collapsed, it stays).
    virtual bool isDismissableOnlyWhenExpanded() const;
    // Expanded, the item lies over another live activity and can hand the notch back to it.
    virtual bool handsBackToActivityBeneath() const;
    // The user must finish the item: no gesture dismisses it, whatever isSwipeDismissable() says.
    virtual bool awaitsCompletion() const;
    // As the live activity of a locked screen, the item may still expand.
    virtual bool expandsWhileLocked() const;
    // As a temporary notification over a locked screen, the item must not expand.
    virtual bool staysCollapsedWhileLocked() const;
    // Opening the window link plays the closing stretch first and then hides the item.
    virtual bool closesWhenWindowLinkOpens() const;

protected:
    NotchContentProtocol() = default;
    NotchContentProtocol(const NotchContentProtocol&) = default;
    NotchContentProtocol& operator=(const NotchContentProtocol&) = default;
};

using NotchContentPointer = std::shared_ptr<const NotchContentProtocol>;

} // namespace larkspire
