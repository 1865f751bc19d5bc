/*
 * Reads raw XInput2 events from a private X connection and turns them into pointer signals.
 * start() opens the connection on first use, selects the wanted kinds and drains what is queued;
 * from then on a socket notifier calls drainEvents whenever data arrives. stop() clears the
 * selection but keeps the connection for the next start, and running_ makes events still on their
 * way be dropped.
 */
#include "Platform/Linux/X11RawPointerEventSource.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"

#include <QSocketNotifier>

#include <optional>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcPointer, "larkspire.platform.x11")

namespace {

// Buttons 4 to 7 are the scroll wheel, not presses.
std::optional<PointerButton> buttonFromDetail(int detail)
{
    // Button 2 and those from 8 up fall to the default and count as other; 0 or less is no button.
    switch (detail) {
    case 1:
        return PointerButton::left;
    case 3:
        return PointerButton::right;
    case 4:
    case 5:
    case 6:
    case 7:
        return std::nullopt;
    default:
        return detail > 0 ? std::optional(PointerButton::other) : std::nullopt;
    }
}

} // namespace

X11RawPointerEventSource::X11RawPointerEventSource(QObject* parent) : GlobalPointerEventSource(parent)
{
}

X11RawPointerEventSource::~X11RawPointerEventSource()
{
    // The notifier watches the connection's file descriptor, so it has to go before XCloseDisplay
    // closes that descriptor.
    notifier_.reset();
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

bool X11RawPointerEventSource::start(Kinds kinds)
{
    if (!openConnection()) {
        return false;
    }
    select(kinds);
    running_ = true;
    // Events that Xlib has already read into its queue no longer make the socket readable, so the
    // notifier would not report them. Signals may therefore be emitted before start() returns.
    drainEvents();
    return true;
}

void X11RawPointerEventSource::stop()
{
    if (display_ != nullptr) {
        select({});
    }
    running_ = false;
}

bool X11RawPointerEventSource::openConnection()
{
    if (display_ != nullptr) {
        return true;
    }
    Display* display = X11Connection::openPrivateDisplay("no global pointer events");
    if (display == nullptr) {
        return false;
    }
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 2;
    if (XQueryExtension(display, "XInputExtension", &inputOpcode_, &event, &error) == 0
        || XIQueryVersion(display, &major, &minor) != Success) {
        qCWarning(lcPointer) << "the X server has no XInput2: no global pointer events";
        XCloseDisplay(display);
        return false;
    }
    // Stored only once XInput2 is confirmed, so a failed attempt leaves display_ null and the next
    // start() tries again.
    display_ = display;
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drainEvents(); });
    return true;
}

void X11RawPointerEventSource::select(Kinds kinds)
{
    // The mask starts empty and replaces the earlier selection, so select({}) ends all delivery
    // and a second start() with other kinds does not add to the first.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (kinds.testFlag(Kind::buttonPress)) {
        XISetMask(bits, XI_RawButtonPress);
    }
    if (kinds.testFlag(Kind::buttonRelease)) {
        XISetMask(bits, XI_RawButtonRelease);
    }
    if (kinds.testFlag(Kind::motion)) {
        XISetMask(bits, XI_RawMotion);
    }
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof(bits);
    mask.mask = bits;
    XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
    XFlush(display_);
}

void X11RawPointerEventSource::drainEvents()
{
    if (display_ == nullptr) {
        return;
    }
    bool moved = false;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        // XGetEventData must succeed before the cookie's data may be read; where it fails there is
        // nothing to free.
        if (cookie->type != GenericEvent || cookie->extension != inputOpcode_ || !XGetEventData(display_, cookie)) {
            continue;
        }
        const int type = cookie->evtype;
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        // The fields are copied out because raw points into data that XFreeEventData releases.
        const int detail = raw->detail;
        const auto time = static_cast<quint64>(raw->time);
        XFreeEventData(display_, cookie);
        // Checked for each event, since a slot called from this loop may stop the source; the
        // queue is still emptied.
        if (!running_) {
            continue;
        }
        if (type == XI_RawMotion) {
            moved = true;
        } else if (const auto button = buttonFromDetail(detail)) {
            // Motion read before a button comes before it, as it happened.
            if (moved) {
                moved = false;
                Q_EMIT pointerMoved();
            }
            if (type == XI_RawButtonPress) {
                Q_EMIT buttonPressed(*button, time);
            } else if (type == XI_RawButtonRelease) {
                Q_EMIT buttonReleased(*button);
            }
        }
    }
    // Motion after the last button is reported here. Moves, a press and more moves in one batch
    // give pointerMoved, buttonPressed, pointerMoved.
    if (moved && running_) {
        Q_EMIT pointerMoved();
    }
}

} // namespace larkspire
