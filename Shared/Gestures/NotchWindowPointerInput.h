#pragma once

// Feeds the notch's pointer gestures from the notch window's own events: the
// hover-and-press interaction (press, moves, release, hover over the notch),
// the mouse-drag and the trackpad-swipe dismiss and restore. It watches the
// window as an event filter and never consumes an event: the notch's views
// still receive every click, drag and scroll. A click that a control of the
// open panel takes (its item grabbed the press) is the control's: with the
// click collapse interaction it does not collapse the panel.
//
//   NotchWindowPointerInput input({window, viewModel, scheduler, host, swipeListener});
//
// The notch is the interactive body's frame in the window (centred at the top,
// 3 points down for the pill, 1 point over a camera housing, unscaled): hover
// and presses count inside it. The gestures' permissions follow the view
// model, so a change that forbids both directions ends a gesture at once.
// Destroying the input ends the interaction and cancels every pending delay.

#include "Shared/Gestures/MouseDragSwipeTracker.h"
#include "Shared/Gestures/NotchPressHoverController.h"
#include "Shared/Gestures/TrackpadSwipeTracker.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWindow>

#include <functional>
#include <optional>

class QMouseEvent;
class QWheelEvent;

namespace larkspire {

class NotchViewModel;

class NotchWindowPointerInput : public QObject {
    Q_OBJECT
public:
    static constexpr double kTapMovementTolerance = 8;

    struct Dependencies {
        QWindow& window;
        NotchViewModel& viewModel;
        Scheduler& scheduler;
        NotchPointerHost& host;
        SwipeGestureListener& swipeListener;
        // Whether a window point lies on a view kept beside the notch (the page
        // indicator), where the pointer still counts as hovering the notch.
        std::function<bool(QPointF)> isOverAccessory = {};
    };

    explicit NotchWindowPointerInput(Dependencies dependencies, QObject* parent = nullptr);
    ~NotchWindowPointerInput() override;

    // The notch's frame in window coordinates.
    QRectF notchRect() const;
    bool isHovering() const { return pressHover_.isHovering(); }
    // A delayed pointer action (a hover's or a hold's expansion, the home pages'
    // request, the collapse after the pointer left) is yet to be judged.
    bool hasPendingPointerAction() const
    {
        return pressHover_.hasPendingHoverAction() || pressHover_.hasPendingHoldExpansion()
            || pressHover_.hasPendingCollapse();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleMouse(const QMouseEvent& event);
    void handleWheel(const QWheelEvent& event);
    static bool isTakenByControl(const QMouseEvent& release);
    void setHovering(bool hovering);
    bool hovers(QPointF position) const;
    void refreshSwipePermissions();
    void followViewModel();
    void displayChanged();
    void notchModelChanged();

    Dependencies dependencies_;
    QPointer<QWindow> window_;
    NotchPressHoverController pressHover_;
    MouseDragSwipeTracker mouseDrag_;
    TrackpadSwipeTracker trackpadSwipe_;
    bool isTrackingPress_ = false;
    bool hasPresentation_ = false;
    bool wasExpandedWithExpandableContent_ = false;
};

} // namespace larkspire
