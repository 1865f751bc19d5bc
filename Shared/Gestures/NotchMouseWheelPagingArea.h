#pragma once

// A paged area's notched-wheel paging, as a QML item placed behind the pages:
// one page step per wheel movement, at most one per `cooldown` seconds; a
// `cooldown` of null or undefined turns paging off and lets every wheel event
// through. A scrollable view nested in a page keeps the wheel when it can
// scroll along its axis, and a sideways row in a page scrolls under a vertical
// wheel instead of paging. Trackpads pass untouched.
//
//   NotchMouseWheelPagingArea {
//       anchors.fill: pager; z: -1
//       cooldown: settings.wheelPagingCooldown
//       onNextPage: pager.incrementCurrentIndex()
//       onPreviousPage: pager.decrementCurrentIndex()
//   }

#include "Shared/Gestures/MouseWheelPager.h"
#include "Shared/Gestures/WindowWheelFilterItem.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

// The base is named in full so that the QML type registrar finds it, and qmllint sees an Item.
class NotchMouseWheelPagingArea : public larkspire::WindowWheelFilterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant cooldown READ cooldown WRITE setCooldown NOTIFY cooldownChanged)
public:
    explicit NotchMouseWheelPagingArea(QQuickItem* parent = nullptr);

    QVariant cooldown() const { return cooldown_; }
    void setCooldown(const QVariant& cooldown);

Q_SIGNALS:
    void cooldownChanged();
    void nextPage();
    void previousPage();

protected:
    bool handleWheel(const QWheelEvent& event, QPointF position) override;

private:
    std::optional<double> cooldownSeconds() const;

    QVariant cooldown_;
    MouseWheelPager pager_;
};

} // namespace larkspire
