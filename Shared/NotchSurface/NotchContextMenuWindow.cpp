/*
 * Shows one menu as a popup window and sees it through to its deletion. openAt() creates the QML
 * view over the entries model, then sizes, places and shows the window; on X11 the first exposure
 * starts the input grabs. Keys move or trigger the model's current row, and the model's triggered
 * signal leads to run(). Escape, a press outside and a triggered entry all end in dismiss(), whose
 * isClosing_ flag stops repeated dismissals and late grab attempts.
 */
#include "Shared/NotchSurface/NotchContextMenuWindow.h"

#include "Foundation/Logging.h"

#include "Shared/NotchSurface/NotchContextMenuEntries.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>

namespace larkspire {

LARKSPIRE_LOGGER(lcContextMenu, "larkspire.shared.notchsurface")

namespace {

// The view is this module's own file.
const QUrl kViewUrl(QStringLiteral("qrc:/Larkspire/NotchSurface/NotchContextMenuView.qml"));
// The first attempt is immediate and 39 waits of 25 ms can follow, so grabbing is given up after
// about 975 ms.
constexpr int kGrabAttempts = 40;
constexpr int kGrabRetryMs = 25;

// Where a menu of `size` opened at `point` goes: below and right of the point,
// flipped above or left of it where the screen ends there, and shifted inside
// the screen when it fits neither way.
QPoint placement(const QPoint& point, const QSize& size, const QRect& screen)
{
    // QRect::right() is left + width - 1, hence the + 1 in the tests. On a screen spanning x 0 to
    // 1919, a menu 200 wide opened at 1800 would end at 2000, past 1920, so it flips to start at
    // 1600.
    QPoint origin = point;
    if (origin.x() + size.width() > screen.right() + 1) {
        origin.setX(point.x() - size.width());
    }
    if (origin.y() + size.height() > screen.bottom() + 1) {
        origin.setY(point.y() - size.height());
    }
    // The flipped origin can lie before the screen's edge, so it is clamped. The inner qMax keeps
    // the upper bound from falling below the lower one when the menu is larger than the screen;
    // the menu then starts at the left or top edge.
    origin.setX(qBound(screen.left(), origin.x(), qMax(screen.left(), screen.right() + 1 - size.width())));
    origin.setY(qBound(screen.top(), origin.y(), qMax(screen.top(), screen.bottom() + 1 - size.height())));
    return origin;
}

} // namespace

NotchContextMenuWindow::NotchContextMenuWindow(QQmlEngine& engine, QList<NotchContextMenuItem> items)
    : entries_(new NotchContextMenuEntries(std::move(items), this)), engine_(engine)
{
    setFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setColor(QColor(0x2a, 0x2a, 0x2c));
    grabRetry_.setInterval(kGrabRetryMs);
    // Single shot, because grabInput() starts the timer again itself while attempts remain.
    grabRetry_.setSingleShot(true);
    connect(&grabRetry_, &QTimer::timeout, this, &NotchContextMenuWindow::grabInput);
    connect(entries_, &NotchContextMenuEntries::triggered, this, &NotchContextMenuWindow::run);
}

NotchContextMenuWindow::~NotchContextMenuWindow()
{
    // Covers a window that is deleted without dismiss(), as the presenter's destructor does.
    releaseInput();
    // A parent item does not own its visual children, so the view is deleted here. This also
    // happens before the QObject base deletes entries_, which the view uses.
    delete view_;
}

bool NotchContextMenuWindow::openAt(const QPointF& globalPosition)
{
    QQmlComponent component(&engine_, kViewUrl);
    QObject* created = component.createWithInitialProperties(
        {{QStringLiteral("entries"), QVariant::fromValue(static_cast<QObject*>(entries_))}});
    view_ = qobject_cast<QQuickItem*>(created);
    if (view_ == nullptr) {
        qCCritical(lcContextMenu) << "the context menu could not be made:" << component.errorString();
        // Reached with null when creation failed, which delete ignores, or with an object that is
        // not an item and has no other owner.
        delete created;
        return false;
    }
    view_->setParentItem(contentItem());
    // Rounded up so that a fractional size is not cut off: 180.2 becomes 181.
    const QSize size(qCeil(view_->implicitWidth()), qCeil(view_->implicitHeight()));
    view_->setSize(size);
    const QPoint point = globalPosition.toPoint();
    QScreen* screen = QGuiApplication::screenAt(point);
    // The point can lie on no screen at all, for example in a gap between two monitors.
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    setScreen(screen);
    setGeometry(QRect(placement(point, size, screen->geometry()), size));
    show();
    return true;
}

void NotchContextMenuWindow::dismiss()
{
    if (isClosing_) {
        return;
    }
    // Set before the steps below, so that a nested dismiss() returns at once.
    isClosing_ = true;
    releaseInput();
    hide();
    deleteLater();
}

void NotchContextMenuWindow::exposeEvent(QExposeEvent* event)
{
    QQuickWindow::exposeEvent(event);
    // Only X11 lets a client grab input; elsewhere asking would only warn.
    if (isExposed() && grabAttempts_ == 0 && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The zero count lets only the first exposure start the attempts; later ones come from the
        // retry timer.
        grabInput();
    }
}

bool NotchContextMenuWindow::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    // While the pointer is grabbed, presses anywhere on the screen come here.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Sent before any dismissal and for presses inside too, so the presenter can still claim
        // the press by its timestamp once the menu has closed.
        Q_EMIT pressTaken(press->timestamp());
        if (!QRectF(QPointF(0, 0), size()).contains(press->position())) {
            event->accept();
            dismiss();
            return true;
        }
    }
    return QQuickWindow::event(event);
}

bool NotchContextMenuWindow::handleKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Escape:
        dismiss();
        return true;
    case Qt::Key_Up:
        entries_->moveCurrent(-1);
        return true;
    case Qt::Key_Down:
        entries_->moveCurrent(1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        entries_->triggerCurrent();
        return true;
    default:
        return false;
    }
}

void NotchContextMenuWindow::run(int row)
{
    // Closed first: the action may open a window, another menu or quit.
    const std::function<void()> action = entries_->item(row).action;
    // The action was copied out of the entry, so it stays alive through the call even if this
    // window and its entries are deleted meanwhile.
    dismiss();
    if (action) {
        action();
    }
}

void NotchContextMenuWindow::grabInput()
{
    if (isClosing_ || !isVisible()) {
        return;
    }
    ++grabAttempts_;
    // Both grabs are requested on every attempt, and one success alone still leads to a retry.
    const bool pointer = setMouseGrabEnabled(true);
    const bool keyboard = setKeyboardGrabEnabled(true);
    if (pointer && keyboard) {
        return;
    }
    if (grabAttempts_ < kGrabAttempts) {
        grabRetry_.start();
    } else {
        qCWarning(lcContextMenu) << "the context menu could not grab the" << (pointer ? "keyboard" : "pointer");
    }
}

void NotchContextMenuWindow::releaseInput()
{
    grabRetry_.stop();
    // A zero count means no grab was ever requested, as on platforms other than X11. Otherwise
    // both are released, whichever succeeded.
    if (grabAttempts_ == 0) {
        return;
    }
    setMouseGrabEnabled(false);
    setKeyboardGrabEnabled(false);
}

} // namespace larkspire
