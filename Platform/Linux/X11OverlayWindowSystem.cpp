/*
 * Turns Qt windows into overlays, shapes them through XFixes and moves the keyboard focus, using
 * Qt's own X connection. Callers give regions in logical pixels; setShape converts them to device
 * pixels, compares them with sentShapes_ and sends them if they differ. Drawn regions are also
 * kept in drawnRegions_, so that a change reported by compositing_ can put each of them through
 * the bounding shape choice again. Without Qt's X connection, the shape and keyboard focus calls
 * return without effect.
 */
#include "Platform/Linux/X11OverlayWindowSystem.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11WindowActivator.h"
#include "Platform/Linux/X11WindowProperty.h"

#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcOverlay, "larkspire.platform.x11")

void X11OverlayWindowSystem::prepareOverlay(QWindow& window)
{
    const Qt::WindowFlags wanted = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
        | Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint;
    // Flags the window already has are kept, and nothing is set again when all the wanted ones are
    // there, so a second call leaves the flags alone.
    if ((window.flags() & wanted) != wanted) {
        window.setFlags(window.flags() | wanted);
    }
    // The flags have to be in place before this: X11BypassWindowManagerHint decides whether the
    // native window is override-redirect, which a window manager looks at when the window is
    // mapped.
    window.create();
    stackingGuard_.keepAbove(window);
}

void X11OverlayWindowSystem::raise(QWindow& window)
{
    window.raise();
}

namespace {

// Whole device pixels covering `region`.
QRegion devicePixels(const QRegion& region, qreal ratio)
{
    QRegion pixels;
    for (const QRect& rect : region) {
        // Edges round outward so that a partly covered pixel counts. At ratio 1.5 a rectangle with
        // x 1 and width 3 spans 1.5 to 6, which gives left 1, right 6 and width 5. Neighbours that
        // overlap after rounding are merged by the union below.
        const auto left = static_cast<int>(std::floor(rect.x() * ratio));
        const auto top = static_cast<int>(std::floor(rect.y() * ratio));
        const auto right = static_cast<int>(std::ceil((rect.x() + rect.width()) * ratio));
        const auto bottom = static_cast<int>(std::ceil((rect.y() + rect.height()) * ratio));
        pixels += QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
    }
    return pixels;
}

// The server's copy of `pixels`; none without XFixes (warned once).
std::optional<XserverRegion> createServerRegion(Display* display, const QRegion& pixels)
{
    int eventBase = 0;
    int errorBase = 0;
    if (XFixesQueryExtension(display, &eventBase, &errorBase) == 0) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            qCWarning(lcOverlay) << "the X server has no XFixes: overlay windows take all clicks in their area"
                                 << "and show black where they draw nothing";
        }
        return std::nullopt;
    }
    std::vector<XRectangle> rectangles;
    for (const QRect& rect : pixels) {
        // X rectangles hold 16-bit numbers, so positions have to lie within -32768 to 32767; a
        // larger one would wrap in the cast.
        rectangles.push_back({static_cast<short>(rect.x()), static_cast<short>(rect.y()),
            static_cast<unsigned short>(rect.width()), static_cast<unsigned short>(rect.height())});
    }
    return XFixesCreateRegion(display, rectangles.data(), static_cast<int>(rectangles.size()));
}

} // namespace

X11OverlayWindowSystem::X11OverlayWindowSystem()
{
    // compositing_ is both sender and context, so the connection ends with that member and the
    // lambda cannot outlive it.
    QObject::connect(&compositing_, &X11CompositingManagerWatch::compositingChanged, &compositing_,
        [this] { applyBoundingShapes(); });
}

void X11OverlayWindowSystem::setShape(QWindow& window, int kind, const std::optional<QRegion>& region)
{
    Display* display = X11Connection::qtDisplay();
    if (display == nullptr) {
        return;
    }
    // winId() creates the native window if there is none yet, so there is an X window to shape.
    const WId id = window.winId();
    const std::optional<QRegion> pixels
        = region ? std::optional(devicePixels(*region, window.devicePixelRatio())) : std::nullopt;
    // Entries of destroyed windows go first, because removing them after the search would
    // invalidate the iterator it returns.
    sentShapes_.removeIf([](const SentShape& sent) { return sent.window.isNull(); });
    const auto sent = std::find_if(sentShapes_.begin(), sentShapes_.end(),
        [&](const SentShape& shape) { return shape.window == &window && shape.kind == kind; });
    // The id is compared as well as the region: Qt can give the same QWindow a new X window, which
    // starts without any shape and needs it sent again.
    if (sent != sentShapes_.end() && sent->id == id && sent->pixels == pixels) {
        return;
    }
    const std::optional<XserverRegion> shape = createServerRegion(display, pixels.value_or(QRegion()));
    if (!shape) {
        return;
    }
    // An empty region and no region are opposites here. Empty pixels send an empty shape, so an
    // input shape lets every click through; None removes the shape, and the whole window counts
    // again.
    XFixesSetWindowShapeRegion(display, static_cast<Window>(id), kind, 0, 0, pixels ? *shape : None);
    // The server has copied the region into the window's shape by the time it handles this
    // request, so the region can go at once.
    XFixesDestroyRegion(display, *shape);
    XFlush(display);
    if (sent != sentShapes_.end()) {
        sent->id = id;
        sent->pixels = pixels;
    } else {
        sentShapes_.append({&window, id, kind, pixels});
    }
}

void X11OverlayWindowSystem::setInputRegion(QWindow& window, const QRegion& region)
{
    setShape(window, ShapeInput, region);
}

void X11OverlayWindowSystem::setDrawnRegion(QWindow& window, const QRegion& region)
{
    // Replaces the window's earlier entry, so each live window has one. The region is recorded
    // even while compositing, when it is not sent, because applyBoundingShapes needs it once
    // compositing stops.
    drawnRegions_.removeIf([&window](const auto& entry) { return entry.first.isNull() || entry.first == &window; });
    drawnRegions_.append({&window, region});
    applyBoundingShape(window, region);
}

void X11OverlayWindowSystem::applyBoundingShape(QWindow& window, const QRegion& drawn)
{
    setShape(window, ShapeBounding, compositing_.isCompositing() ? std::nullopt : std::optional(drawn));
}

void X11OverlayWindowSystem::applyBoundingShapes()
{
    for (const auto& [window, drawn] : std::as_const(drawnRegions_)) {
        if (window) {
            applyBoundingShape(*window, drawn);
        }
    }
}

bool X11OverlayWindowSystem::isNestedInWaylandDesktop() const
{
    // The answer is found once and kept for the life of this object, including the false stored
    // when the private connection cannot be opened.
    if (isNested_) {
        return *isNested_;
    }
    // XWayland names its input devices after itself ("xwayland-pointer:13");
    // an X server of its own names them after the hardware or "Virtual core".
    // Asked on a connection of its own, which may announce the XInput version
    // it likes without touching Qt's.
    bool nested = false;
    Display* display = X11Connection::openPrivateDisplay("cannot tell whether the X server is XWayland");
    if (display == nullptr) {
        isNested_ = false;
        return false;
    }
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 0;
    if (XQueryExtension(display, "XInputExtension", &opcode, &event, &error) != 0
        && XIQueryVersion(display, &major, &minor) == Success) {
        int count = 0;
        XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
        for (int index = 0; index < count && !nested; ++index) {
            // The prefix has nine characters, so "xwayland-pointer:13" matches whatever follows
            // the dash. One match settles it and ends the loop.
            nested = std::strncmp(devices[index].name, "xwayland-", 9) == 0;
        }
        XIFreeDeviceInfo(devices);
    }
    XCloseDisplay(display);
    isNested_ = nested;
    qCInfo(lcOverlay) << (nested ? "the X server is XWayland" : "the X server is not XWayland");
    return nested;
}

std::optional<OverlayWindowSystem::WindowId> X11OverlayWindowSystem::activeWindow() const
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const auto active = X11WindowProperty::read(
        connection, X11Connection::rootWindow(), X11Connection::atom("_NET_ACTIVE_WINDOW"), 1);
    const std::optional<xcb_window_t> window = active ? active->singleWindow() : std::nullopt;
    // Window 0 in _NET_ACTIVE_WINDOW means that no window is active, so it is reported like a
    // missing property.
    if (!window || *window == 0) {
        return std::nullopt;
    }
    return *window;
}

bool X11OverlayWindowSystem::windowExists(WindowId window) const
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (connection == nullptr) {
        return false;
    }
    const xcb_get_window_attributes_cookie_t cookie
        = xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window));
    xcb_generic_error_t* error = nullptr;
    // Waits for the server's answer. For an unknown id that is an error and no reply, so the reply
    // alone decides; both pointers are ours to free, and free() accepts the null one. The window
    // may still vanish right after.
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(connection, cookie, &error);
    const bool exists = reply != nullptr;
    std::free(reply);
    std::free(error);
    return exists;
}

void X11OverlayWindowSystem::activateWindow(WindowId window)
{
    X11WindowActivator::activateWindow(static_cast<xcb_window_t>(window));
}

void X11OverlayWindowSystem::takeKeyboardFocus(QWindow& window)
{
    // QWindow::requestActivate() refuses windows that do not accept focus, and
    // the window manager never focuses an unmanaged one: set the focus directly.
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (connection == nullptr) {
        return;
    }
    // The window has to be viewable, or the server refuses with a Match error. If it later stops
    // being viewable, the focus reverts to its closest viewable ancestor.
    xcb_set_input_focus(
        connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void X11OverlayWindowSystem::giveUpKeyboardFocus(QWindow&)
{
    // Focus follows the pointer until the window manager or a click focuses a window again.
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (connection == nullptr) {
        return;
    }
    // This acts on the display's focus whichever window holds it, which is why the window argument
    // is not used.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace larkspire
