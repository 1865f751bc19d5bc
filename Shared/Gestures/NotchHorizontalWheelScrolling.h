#pragma once

// Makes a notched mouse wheel scroll a horizontal row sideways, as a QML item
// placed behind the row's Flickable: a vertical turn over the row moves it 20
// points per notch, clamped to its ends, and the event goes no further.
// Trackpads, mainly sideways turns, rows that do not overflow sideways and
// grids that also overflow vertically are left alone. Disabled, it lets every
// event through.
//
//   ListView { id: row; orientation: ListView.Horizontal
//       NotchHorizontalWheelScrolling { anchors.fill: parent; z: -1; isScrollEnabled: isHorizontalLayout } }

#include "Shared/Gestures/WindowWheelFilterItem.h"

#include <QtQml/qqmlregistration.h>

namespace larkspire {

class NotchHorizontalWheelScrolling : public WindowWheelFilterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScrollEnabled READ isScrollEnabled WRITE setScrollEnabled NOTIFY isScrollEnabledChanged)
public:
    explicit NotchHorizontalWheelScrolling(QQuickItem* parent = nullptr);

    bool isScrollEnabled() const { return isScrollEnabled_; }
    void setScrollEnabled(bool enabled);

Q_SIGNALS:
    void isScrollEnabledChanged();

protected:
    bool handleWheel(const QWheelEvent& event, QPointF position) override;

private:
    bool isScrollEnabled_ = true;
};

} // namespace larkspire
