#pragma once

// An invisible Qt Quick item that watches the wheel events of the window it
// sits in while it is in one, before any item receives them, and asks its
// subclass what to do with those that fall inside its bounds. The item takes
// no clicks or hover of its own.

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class QWheelEvent;

namespace larkspire {

class WindowWheelFilterItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit WindowWheelFilterItem(QQuickItem* parent = nullptr);
    ~WindowWheelFilterItem() override;

protected:
    // True consumes the event. `position` is in the item's coordinates.
    virtual bool handleWheel(const QWheelEvent& event, QPointF position) = 0;

    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QQuickWindow* window);

    QPointer<QQuickWindow> watched_;
};

} // namespace larkspire
