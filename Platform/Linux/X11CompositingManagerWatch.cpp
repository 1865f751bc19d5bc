/*
 * Opens a private X connection, asks for owner changes of the compositing manager's selection and
 * reads the owner once for the initial state. A socket notifier then leads each batch of events to
 * the drain, which reads the owner again and emits the signal only if the state differs from the
 * remembered one.
 */
#include "Platform/Linux/X11CompositingManagerWatch.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"

#include <QByteArray>
#include <QSocketNotifier>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcCompositing, "larkspire.platform.x11")

X11CompositingManagerWatch::X11CompositingManagerWatch(QObject* parent) : QObject(parent)
{
    if (openConnection()) {
        // The events were requested before this read, so a change after it is not lost. Storing
        // the state first keeps the drain from announcing the initial state as a change, and the
        // drain picks up events that Xlib queued while waiting for the reply.
        isCompositing_ = readOwner();
        drainEvents();
    }
}

X11CompositingManagerWatch::~X11CompositingManagerWatch()
{
    // The notifier watches the connection's socket, so it goes before the display closes that
    // descriptor.
    notifier_.reset();
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

bool X11CompositingManagerWatch::openConnection()
{
    display_ = X11Connection::openPrivateDisplay("a compositing manager starting or stopping goes unseen");
    if (display_ == nullptr) {
        return false;
    }
    // For screen 0 this gives "_NET_WM_CM_S0".
    const QByteArray name = QByteArray("_NET_WM_CM_S").append(QByteArray::number(DefaultScreen(display_)));
    selection_ = XInternAtom(display_, name.constData(), False);
    int eventBase = 0;
    int errorBase = 0;
    if (XFixesQueryExtension(display_, &eventBase, &errorBase) == 0) {
        qCWarning(lcCompositing) << "the X server has no XFixes: a compositing manager starting later goes unseen";
        // Still a success: the connection can answer the owner query, so the initial state is
        // read, but with no notifier it stays as it is.
        return true;
    }
    XFixesSelectSelectionInput(display_, DefaultRootWindow(display_), selection_,
        XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
            | XFixesSelectionClientCloseNotifyMask);
    XFlush(display_);
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drainEvents(); });
    return true;
}

bool X11CompositingManagerWatch::readOwner() const
{
    return XGetSelectionOwner(display_, selection_) != None;
}

void X11CompositingManagerWatch::drainEvents()
{
    // The events only say that the owner changed: the owner itself decides.
    // Asking for it may queue further events that the socket no longer signals.
    bool compositing = isCompositing_;
    do {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
        compositing = readOwner();
    } while (XPending(display_) > 0);
    // Only the state after the drain counts: a manager replaced by another within one batch emits
    // nothing.
    if (compositing != isCompositing_) {
        isCompositing_ = compositing;
        qCInfo(lcCompositing) << (compositing ? "a compositing manager started" : "the compositing manager stopped");
        Q_EMIT compositingChanged(compositing);
    }
}

} // namespace larkspire
