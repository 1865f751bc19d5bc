#include "Platform/Linux/X11DragPasteboard.h"

#include "Core/Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcDragPasteboard, "com.larkspire.app", "DragPasteboard")

namespace {

// More offered types than any real drag has; a longer list is read up to here.
constexpr uint32_t maximumTypeCount = 1024;

} // namespace

X11DragPasteboard::~X11DragPasteboard()
{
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
    XFixesSelectSelectionInput(
        display_, DefaultRootWindow(display_), selectionAtom_, XFixesSetSelectionOwnerNotifyMask);
    XSync(display_, False);
    return true;
}

void X11DragPasteboard::countOwnerChanges()
{
    // The round trip makes every owner change made before this call arrive.
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == fixesEventBase_ + XFixesSelectionNotify) {
            ++changeCount_;
        }
    }
}

qint64 X11DragPasteboard::changeCount()
{
    if (openConnection()) {
        countOwnerChanges();
    }
    return changeCount_;
}

DragPasteboard::Offer X11DragPasteboard::currentOffer()
{
    if (!openConnection()) {
        return {};
    }
    // Through XCB, so a window that vanished meanwhile is an error reply, not a fatal Xlib error.
    xcb_connection_t* connection = XGetXCBConnection(display_);
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, static_cast<xcb_atom_t>(selectionAtom_)), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        return {};
    }
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, owner->owner, static_cast<xcb_atom_t>(typeListAtom_), XCB_ATOM_ATOM, 0,
                maximumTypeCount),
            nullptr),
        &std::free);
    if (!property || property->type != XCB_ATOM_ATOM || property->format != 32) {
        return {};
    }
    const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
    const int count = xcb_get_property_value_length(property.get()) / static_cast<int>(sizeof(xcb_atom_t));
    Offer offer;
    for (int index = 0; index < count; ++index) {
        offer.hasFileURLs = offer.hasFileURLs || types[index] == uriListAtom_;
        offer.isFileTrayLocalDrag = offer.isFileTrayLocalDrag || types[index] == fileTrayItemAtom_;
    }
    return offer;
}

} // namespace larkspire
