/*
 * Filters the notch window's events and feeds them to three handlers: press and hover, mouse drag,
 * and trackpad swipe. Positions are tested against a notch rectangle computed anew for each event,
 * because the notch's size can change inside the window. Swipe permissions are refreshed before
 * each mouse or wheel event and again when the view model changes. The last presentation and
 * expansion states are remembered here, so that the press-and-hover controller hears of their
 * changes and not of every signal.
 */
#include "Shared/Gestures/NotchWindowPointerInput.h"

#include "Core/Notch/NotchViewModel.h"
#include "Shared/Gestures/NotchSwipeGesturePolicy.h"
#include "Shared/Gestures/WheelEventSample.h"
#include "Shared/Shapes/NotchOutline.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace larkspire {

NotchWindowPointerInput::NotchWindowPointerInput(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      dependencies_(std::move(dependencies)),
      window_(&dependencies_.window),
      pressHover_(dependencies_.scheduler, dependencies_.host, kTapMovementTolerance),
      mouseDrag_(dependencies_.scheduler, dependencies_.swipeListener),
      trackpadSwipe_(dependencies_.scheduler, dependencies_.swipeListener)
{
    // Both states are read before the signals are connected, so the first signal is compared with
    // the real state and not with a default.
    hasPresentation_ = dependencies_.viewModel.displayedNotchModel().presentationID().has_value();
    wasExpandedWithExpandableContent_ = dependencies_.viewModel.notchModel().isPresentingExpandedLiveActivity();
    followViewModel();
    refreshSwipePermissions();
    window_->installEventFilter(this);
}

NotchWindowPointerInput::~NotchWindowPointerInput()
{
    // The window may be destroyed before this object, so it is tested before the filter is
    // removed.
    if (window_) {
        window_->removeEventFilter(this);
    }
    mouseDrag_.stop();
    pressHover_.disappeared();
}

QRectF NotchWindowPointerInput::notchRect() const
{
    const QWindow* window = window_.data();
    if (window == nullptr) {
        // The empty rectangle contains no point, so without a window nothing counts as on the
        // notch.
        return {};
    }
    const NotchViewModel& viewModel = dependencies_.viewModel;
    return NotchOutline::bodyRect(QSizeF(window->size()), viewModel.interactiveNotchSize(), viewModel.topInset() == 0);
}

bool NotchWindowPointerInput::eventFilter(QObject* watched, QEvent* event)
{
    // Other objects' events are left alone, which also guards the casts and window coordinates
    // below.
    if (watched != window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        handleMouse(*static_cast<QMouseEvent*>(event));
        break;
    case QEvent::Wheel:
        handleWheel(*static_cast<QWheelEvent*>(event));
        break;
    case QEvent::Enter:
        // Entering the window is not yet hovering: the pointer must be on the notch or an
        // accessory.
        setHovering(hovers(static_cast<QEnterEvent*>(event)->position()));
        break;
    case QEvent::Leave:
        setHovering(false);
        break;
    default:
        break;
    }
    // Nothing is consumed, so the window's content still receives each event after the handlers
    // have seen it.
    return false;
}

bool NotchWindowPointerInput::hovers(QPointF position) const
{
    // An accessory extends the hover area only; a press must start on the notch itself.
    return notchRect().contains(position) || (dependencies_.isOverAccessory && dependencies_.isOverAccessory(position));
}

void NotchWindowPointerInput::handleMouse(const QMouseEvent& event)
{
    const QRectF notch = notchRect();
    // The controller works with the notch's top left corner as origin: with the notch at (100, 0),
    // an event at (150, 10) becomes (50, 10).
    const QPointF local = event.position() - notch.topLeft();
    const QRectF hitBounds(QPointF(), notch.size());
    // The drag handler is given global positions, so its start test needs the notch in screen
    // coordinates.
    const QRectF screenNotch = notch.translated(window_->position());
    refreshSwipePermissions();
    if (event.type() == QEvent::MouseMove) {
        // Hover is brought up to date first, so that hoverContinued judges the move with the
        // current state.
        setHovering(hovers(event.position()));
        if (event.buttons() == Qt::NoButton) {
            pressHover_.hoverContinued();
        }
        if (event.buttons().testFlag(Qt::LeftButton)) {
            if (isTrackingPress_) {
                pressHover_.pressMoved(local, hitBounds);
            }
            // Sent even when the press began off the notch; the drag handler was told at the press
            // whether it started there.
            mouseDrag_.buttonDragged(event.globalPosition());
        }
        return;
    }
    if (event.button() != Qt::LeftButton) {
        return;
    }
    if (event.type() == QEvent::MouseButtonPress) {
        // Like a drag gesture on the notch, a press counts only when it starts on it.
        isTrackingPress_ = notch.contains(event.position());
        if (isTrackingPress_) {
            pressHover_.pressMoved(local, hitBounds);
        }
        mouseDrag_.buttonPressed(event.globalPosition(), true, screenNotch.contains(event.globalPosition()));
        return;
    }
    if (isTrackingPress_) {
        // Cleared before the release is handled, so a press ends once and later moves are not
        // taken for it.
        isTrackingPress_ = false;
        // The controller must know that a control took the press before it handles the release,
        // since the release is what may count as a click on the content.
        if (isTakenByControl(event)) {
            pressHover_.pressTakenByContent();
        }
        pressHover_.pressReleased(local, hitBounds);
    }
    mouseDrag_.buttonReleased(event.globalPosition());
}

bool NotchWindowPointerInput::isTakenByControl(const QMouseEvent& release)
{
    // Before its delivery the release still names the item that grabbed the
    // press. A pager or scroll view grabs every press on the page it shows:
    // that is a click on the page, not on one of its controls.
    if (release.points().isEmpty()) {
        return false;
    }
    const QObject* grabber = release.exclusiveGrabber(release.points().constFirst());
    // The test covers types derived from the flickable too. A button as grabber gives true; a
    // flickable page, or no grabber at all, gives false.
    return grabber != nullptr && !grabber->inherits("QQuickFlickable");
}

void NotchWindowPointerInput::handleWheel(const QWheelEvent& event)
{
    refreshSwipePermissions();
    trackpadSwipe_.process(WheelEventSample::from(event), true, notchRect().contains(event.position()));
}

void NotchWindowPointerInput::setHovering(bool hovering)
{
    // Only changes get through. Repeated enter and move events would otherwise look like new
    // hovers, and the controller's own flag is compared so that no second copy can drift from it.
    if (hovering != pressHover_.isHovering()) {
        pressHover_.hoverChanged(hovering);
    }
}

void NotchWindowPointerInput::refreshSwipePermissions()
{
    const NotchViewModel& viewModel = dependencies_.viewModel;
    const bool enabled = NotchSwipeGesturePolicy::isEnabled(viewModel);
    // The policy gates dismiss and restore for both kinds of input: when it is off, all four
    // permissions are false, whatever the view model allows for each.
    mouseDrag_.setPermissions(
        enabled && viewModel.canDismissWithMouseDrag(), enabled && viewModel.canRestoreWithMouseDrag());
    trackpadSwipe_.setPermissions(enabled && viewModel.canDismissWithTrackpadSwipe(),
        enabled && viewModel.canRestoreWithTrackpadSwipe(), viewModel.isHoveringScrollableContent());
}

void NotchWindowPointerInput::followViewModel()
{
    NotchViewModel* viewModel = &dependencies_.viewModel;
    connect(viewModel, &NotchViewModel::displayChanged, this, &NotchWindowPointerInput::displayChanged);
    connect(viewModel, &NotchViewModel::notchModelChanged, this, &NotchWindowPointerInput::notchModelChanged);
    connect(viewModel, &NotchViewModel::isActivityPresentationHiddenChanged, this, [this] {
        pressHover_.activityPresentationHiddenChanged();
        refreshSwipePermissions();
    });
    connect(viewModel, &NotchViewModel::isLockedChanged, this, &NotchWindowPointerInput::refreshSwipePermissions);
    connect(viewModel, &NotchViewModel::isHoveringScrollableContentChanged, this,
        &NotchWindowPointerInput::refreshSwipePermissions);
}

void NotchWindowPointerInput::displayChanged()
{
    const bool hasPresentation = dependencies_.viewModel.displayedNotchModel().presentationID().has_value();
    // Reported only when a presentation goes from present to none; further signals without one are
    // not reported again.
    if (hasPresentation_ && !hasPresentation) {
        pressHover_.presentationEnded();
    }
    hasPresentation_ = hasPresentation;
    refreshSwipePermissions();
    // Comes last, so a resting pointer is judged against the new content and after the end of a
    // presentation was reported.
    pressHover_.hoverContinued();
}

void NotchWindowPointerInput::notchModelChanged()
{
    const bool expanded = dependencies_.viewModel.notchModel().isPresentingExpandedLiveActivity();
    // The signal can also come for other changes of the model, so only a flip of the expanded
    // state is passed on, while permissions are refreshed each time.
    if (expanded != wasExpandedWithExpandableContent_) {
        wasExpandedWithExpandableContent_ = expanded;
        pressHover_.expandedWithExpandableContentChanged(expanded);
    }
    refreshSwipePermissions();
}

} // namespace larkspire
