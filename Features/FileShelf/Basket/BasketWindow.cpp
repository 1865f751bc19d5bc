/*
 * Makes a translucent top-level window that acts as one drop target for everything inside it. The
 * constructor sets the surface format and flags, which must come before the window is first shown;
 * loadView() then creates the QML view, hands it to the window and keeps it at the window's size.
 * Drag and drop events are answered in event() and passed to the callbacks in handling_; other
 * events go on to QQuickWindow.
 */
#include "Features/FileShelf/Basket/BasketWindow.h"

#include "Features/FileShelf/Basket/BasketController.h"
#include "Features/FileShelf/Basket/BasketDropAcceptance.h"
#include "Features/FileShelf/FileShelfLog.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QDropEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSurfaceFormat>

namespace larkspire {

BasketWindow::BasketWindow(DropHandling handling) : handling_(std::move(handling))
{
    // Starts from the window's present format so that only the alpha channel is added; without
    // alpha bits the transparent colour set below might not let the desktop show through.
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
        | Qt::NoDropShadowWindowHint);
}

bool BasketWindow::loadView(QQmlEngine& engine, BasketController& controller)
{
    QQmlComponent component(&engine,
        QmlModuleImports::url(QStringLiteral("Larkspire.Features.FileShelf"), QStringLiteral("Views/BasketView.qml")));
    QObject* created = component.isReady()
        ? component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}})
        : nullptr;
    auto* view = qobject_cast<QQuickItem*>(created);
    // Null both when creation failed and when the root object is not a QQuickItem; `created` is
    // deleted for the second case, and deleting null does nothing.
    if (view == nullptr) {
        qCCritical(lcFileShelf) << "the basket's view could not be created:" << component.errorString();
        delete created;
        return false;
    }
    view->setParent(this);
    view->setParentItem(contentItem());
    // The view fills the window as it is resized.
    connect(contentItem(), &QQuickItem::widthChanged, view,
        [view, content = contentItem()] { view->setWidth(content->width()); });
    connect(contentItem(), &QQuickItem::heightChanged, view,
        [view, content = contentItem()] { view->setHeight(content->height()); });
    view->setSize(contentItem()->size());
    return true;
}

bool BasketWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const bool accepted = drag->mimeData() != nullptr && BasketDropAcceptance::accepts(*drag->mimeData());
        if (accepted) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // Only entering reports the target, so the repeated DragMove events cause no further
        // calls; acceptance itself is judged anew at every move.
        if (event->type() == QEvent::DragEnter && accepted && handling_.setTargeted) {
            handling_.setTargeted(true);
        }
        return true;
    }
    case QEvent::DragLeave:
        if (handling_.setTargeted) {
            handling_.setTargeted(false);
        }
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const bool taken
            = drop->mimeData() != nullptr && handling_.handleDrop && handling_.handleDrop(*drop->mimeData());
        if (taken) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return QQuickWindow::event(event);
    }
}

} // namespace larkspire
