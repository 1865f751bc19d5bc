#pragma once

// The notch's presentation form handed down to every view inside it, so that
// feature views need not be given the notch view model:
//
//   // the root view and the surface write it
//   Item { NotchEnvironment.notchScale: viewModel.notchModel.scale
//          NotchEnvironment.isDynamicIsland: viewModel.topInset === 0 }
//   // any view inside reads it
//   Text { font.pixelSize: 13 * NotchEnvironment.notchScale }
//
// Reading gives the value of the nearest enclosing item that set it, else the
// default (scale 1, not the pill). Values follow reparenting (content created
// by a Loader joins the notch after it is created) and changes of the writer.

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <optional>

namespace larkspire {

class NotchEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("read and written as an attached property only")
    Q_PROPERTY(qreal notchScale READ notchScale WRITE setNotchScale NOTIFY notchScaleChanged)
    Q_PROPERTY(bool isDynamicIsland READ isDynamicIsland WRITE setIsDynamicIsland NOTIFY isDynamicIslandChanged)
    QML_ATTACHED(larkspire::NotchEnvironment)
public:
    explicit NotchEnvironment(QObject* owner);

    qreal notchScale() const;
    void setNotchScale(qreal scale);
    bool isDynamicIsland() const;
    void setIsDynamicIsland(bool isDynamicIsland);

    static NotchEnvironment* qmlAttachedProperties(QObject* owner);

Q_SIGNALS:
    void notchScaleChanged();
    void isDynamicIslandChanged();

private:
    void announceChanges();
    void relink();
    NotchEnvironment* nearestAncestor() const;

    QPointer<QQuickItem> item_;
    QPointer<NotchEnvironment> inherited_;
    QMetaObject::Connection scaleLink_;
    QMetaObject::Connection islandLink_;
    std::optional<qreal> ownScale_;
    std::optional<bool> ownIsDynamicIsland_;
    qreal lastScale_ = 1;
    bool lastIsDynamicIsland_ = false;
};

} // namespace larkspire
