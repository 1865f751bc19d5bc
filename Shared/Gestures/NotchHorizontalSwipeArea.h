#pragma once

// One step per sideways two-finger trackpad swipe over an area, as a QML item
// placed behind it: `swipedBack` once the fingers travelled 50 points to the
// right, `swipedForward` to the left, at most once per gesture. Wheel events
// are observed, never consumed; mouse wheels never step.
//
//   NotchHorizontalSwipeArea { anchors.fill: parent; z: -1; onSwipedForward: pager.next() }

#include "Shared/Gestures/HorizontalSwipeTracker.h"
#include "Shared/Gestures/WindowWheelFilterItem.h"

#include <QtQml/qqmlregistration.h>

namespace larkspire {

// The base is named in full so that the QML type registrar finds it, and qmllint sees an Item.
class NotchHorizontalSwipeArea : public larkspire::WindowWheelFilterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isSwipeEnabled READ isSwipeEnabled WRITE setSwipeEnabled NOTIFY isSwipeEnabledChanged)
public:
    explicit NotchHorizontalSwipeArea(QQuickItem* parent = nullptr);

    bool isSwipeEnabled() const { return isSwipeEnabled_; }
    void setSwipeEnabled(bool enabled);

Q_SIGNALS:
    void isSwipeEnabledChanged();
    void swipedForward();
    void swipedBack();

protected:
    bool handleWheel(const QWheelEvent& event, QPointF position) override;

private:
    bool isSwipeEnabled_ = true;
    HorizontalSwipeTracker tracker_;
};

} // namespace larkspire
