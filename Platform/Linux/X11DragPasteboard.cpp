#include "Platform/Linux/X11DragPasteboard.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <memory>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcDragPasteboard, "larkspire.platform.x11")

namespace {

// More offered types than any real drag has; a longer list is read up to here.
constexpr uint32_t maximumTypeCount = 1024;

template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

} // namespace

X11DragPasteboard::~X11DragPasteboard()
{
    notifier_.reset(); // before its socket closes
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

bool X11DragPasteboard::openConnection()
{
    if (display_ != nullptr) {
        return true;
    }
    if (connectionFailed_) {
        return false;
    }
    connectionFailed_ = true;
    Display* display = X11Connection::openPrivateDisplay("file drags go unseen");
    if (display == nullptr) {
        return false;
    }
    int errorBase = 0;
    if (XFixesQueryExtension(display, &fixesEventBase_, &errorBase) == 0) {
        qCWarning(lcDragPasteboard) << "the X server has no XFixes: file drags go unseen";
        XCloseDisplay(display);
        return false;
    }
    display_ = display;
    connectionFailed_ = false;
    selectionAtom_ = XInternAtom(display_, "XdndSelection", False);
    typeListAtom_ = XInternAtom(display_, "XdndTypeList", False);
    uriListAtom_ = XInternAtom(display_, "text/uri-list", False);
    fileTrayItemAtom_ = XInternAtom(display_, fileTrayItemType, False);
    pngAtom_ = XInternAtom(display_, "image/png", False);
    tiffAtom_ = XInternAtom(display_, "image/tiff", False);
    targetsAtom_ = XInternAtom(display_, "TARGETS", False);
    targetsPropertyAtom_ = XInternAtom(display_, "LARKSPIRE_DRAG_TARGETS", False);
    requestor_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), -1, -1, 1, 1, 0, 0, 0);
    XFixesSelectSelectionInput(
        display_, DefaultRootWindow(display_), selectionAtom_, XFixesSetSelectionOwnerNotifyMask);
    XSync(display_, False);
    // Every other client's selection change reaches this connection: read as they come,
    // they cannot pile up in the X server between two presses.
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readPendingEvents(); });
    readPendingEvents();
    return true;
}

void X11DragPasteboard::readPendingEvents()
{
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (handle(event)) {
            // An answer that came after we stopped waiting for it.
            deleteTargets();
        }
    }
}

void X11DragPasteboard::deleteTargets()
{
    // Deleted whatever its size: a get-and-delete keeps a property longer than what it read.
    xcb_delete_property(XGetXCBConnection(display_), static_cast<xcb_window_t>(requestor_),
        static_cast<xcb_atom_t>(targetsPropertyAtom_));
    // A round trip: the property is gone once this returns, not just asked to go.
    XSync(display_, False);
}

bool X11DragPasteboard::handle(const XEvent& event)
{
    if (event.type == fixesEventBase_ + XFixesSelectionNotify) {
        ++changeCount_;
        return false;
    }
    return event.type == SelectionNotify && event.xselection.requestor == requestor_
        && event.xselection.selection == selectionAtom_;
}

void X11DragPasteboard::countOwnerChanges()
{
    // The round trip makes every owner change made before this call arrive.
    XSync(display_, False);
    readPendingEvents();
}

qint64 X11DragPasteboard::changeCount()
{
    if (openConnection()) {
        countOwnerChanges();
    }
    return changeCount_;
}

std::optional<QList<quint32>> X11DragPasteboard::readAtomList(unsigned long window, unsigned long property)
{
    // Through XCB, so a window that vanished meanwhile is an error reply, not a fatal Xlib error.
    xcb_connection_t* connection = XGetXCBConnection(display_);
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, static_cast<xcb_window_t>(window), static_cast<xcb_atom_t>(property),
                XCB_ATOM_ATOM, 0, maximumTypeCount),
            nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) {
        return std::nullopt;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
    return QList<quint32>(atoms, atoms + count);
}

std::optional<QList<quint32>> X11DragPasteboard::requestTargets()
{
    XConvertSelection(display_, selectionAtom_, targetsAtom_, targetsPropertyAtom_, requestor_, CurrentTime);
    XFlush(display_);
    const QDeadlineTimer deadline(targetsTimeoutMilliseconds);
    while (!deadline.hasExpired()) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (handle(event)) {
                if (event.xselection.property == None) {
                    return std::nullopt; // the source refused
                }
                std::optional<QList<quint32>> targets = readAtomList(requestor_, targetsPropertyAtom_);
                deleteTargets();
                return targets;
            }
        }
        pollfd descriptor {ConnectionNumber(display_), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(deadline.remainingTime()));
    }
    return std::nullopt;
}

DragPasteboard::Offer X11DragPasteboard::offerOf(const QList<quint32>& types) const
{
    return {.hasFileURLs = types.contains(static_cast<quint32>(uriListAtom_)),
        .isFileTrayLocalDrag = types.contains(static_cast<quint32>(fileTrayItemAtom_)),
        .hasPNGImage = types.contains(static_cast<quint32>(pngAtom_)),
        .hasTIFFImage = types.contains(static_cast<quint32>(tiffAtom_))};
}

DragPasteboard::Offer X11DragPasteboard::currentOffer()
{
    if (!openConnection()) {
        return {};
    }
    xcb_connection_t* connection = XGetXCBConnection(display_);
    const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, static_cast<xcb_atom_t>(selectionAtom_)), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        return {};
    }
    std::optional<QList<quint32>> types = readAtomList(owner->owner, typeListAtom_);
    if (!types) {
        types = requestTargets();
        // What arrived meanwhile sits in Xlib's queue, where the notifier cannot see it.
        readPendingEvents();
    }
    return types ? offerOf(*types) : Offer {};
}

} // namespace larkspire
