#include "Platform/Linux/X11MediaKeyTap.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"

#include <QSocketNotifier>

#include <array>
#include <cstdlib>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcMediaKeys, "larkspire.platform.x11")

namespace {

struct KeyName {
    MediaKey key;
    KeySym keysym;
    const char* name;
};

// The keysyms of XF86keysym.h.
constexpr std::array keyNames {
    KeyName {MediaKey::volumeUp, 0x1008FF13, "XF86AudioRaiseVolume"},
    KeyName {MediaKey::volumeDown, 0x1008FF11, "XF86AudioLowerVolume"},
    KeyName {MediaKey::mute, 0x1008FF12, "XF86AudioMute"},
    KeyName {MediaKey::brightnessUp, 0x1008FF02, "XF86MonBrightnessUp"},
    KeyName {MediaKey::brightnessDown, 0x1008FF03, "XF86MonBrightnessDown"},
};

constexpr std::array<uint16_t, 3> taken {0, XCB_MOD_MASK_SHIFT, XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1};
// Caps Lock and Num Lock (Mod2 on every common layout) leave a press what it is.
constexpr std::array<uint16_t, 4> locks {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
} // namespace

X11MediaKeyTap::X11MediaKeyTap(QObject* parent) : MediaKeyTap(parent)
{
}

X11MediaKeyTap::~X11MediaKeyTap()
{
    stop();
}

bool X11MediaKeyTap::start()
{
    if (connection_ == nullptr && !openConnection()) {
        return false;
    }
    return updateGrabs();
}

void X11MediaKeyTap::stop()
{
    closeConnection();
}

void X11MediaKeyTap::applyConfiguration()
{
    if (connection_ != nullptr) {
        updateGrabs();
    }
}

bool X11MediaKeyTap::openConnection()
{
    display_ = X11Connection::openPrivateDisplay("the media keys stay with the desktop");
    if (display_ == nullptr) {
        if (!hasLoggedConnectionFailure_) {
            hasLoggedConnectionFailure_ = true;
            qCWarning(lcMediaKeys) << "no X display: the media keys stay with the desktop";
        }
        return false;
    }
    XSetEventQueueOwner(display_, XCBOwnsEventQueue);
    connection_ = XGetXCBConnection(display_);
    root_ = DefaultRootWindow(display_);
    readKeycodes();
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drainEvents(); });
    return true;
}

void X11MediaKeyTap::closeConnection()
{
    if (connection_ == nullptr) {
        return;
    }
    releaseAll();
    xcb_flush(connection_);
    dropConnection();
}

void X11MediaKeyTap::dropConnection()
{
    notifier_.reset();
    XCloseDisplay(display_);
    display_ = nullptr;
    connection_ = nullptr;
    keycodes_.clear();
}

void X11MediaKeyTap::readKeycodes()
{
    keycodes_.clear();
    for (const KeyName& entry : keyNames) {
        const KeyCode keycode = XKeysymToKeycode(display_, entry.keysym);
        if (keycode != 0) {
            keycodes_.insert(entry.key, keycode);
        }
    }
}

bool X11MediaKeyTap::updateGrabs()
{
    const QList<MediaKey> before = held_;
    bool holdsAll = true;
    for (const KeyName& entry : keyNames) {
        const bool isHeld = held_.contains(entry.key);
        if (!isWanted(entry.key)) {
            if (isHeld) {
                ungrab(keycodes_.value(entry.key));
                held_.removeAll(entry.key);
            }
            continue;
        }
        if (isHeld) {
            continue;
        }
        // A keyboard without the key has nothing to take.
        if (!keycodes_.contains(entry.key)) {
            continue;
        }
        if (grab(keycodes_.value(entry.key))) {
            held_.append(entry.key);
        } else {
            holdsAll = false;
            qCInfo(lcMediaKeys) << entry.name << "is held by another program and stays with it";
        }
    }
    xcb_flush(connection_);
    if (held_ != before) {
        Q_EMIT heldKeysChanged();
    }
    return holdsAll;
}

bool X11MediaKeyTap::grab(xcb_keycode_t keycode)
{
    std::array<xcb_void_cookie_t, taken.size() * locks.size()> cookies {};
    std::size_t next = 0;
    for (const uint16_t modifiers : taken) {
        for (const uint16_t lock : locks) {
            cookies[next++] = xcb_grab_key_checked(
                connection_, 0, root_, modifiers | lock, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        }
    }
    // BadAccess: another client holds the combination.
    bool refused = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            refused = true;
            std::free(error);
        }
    }
    if (refused) {
        ungrab(keycode);
    }
    return !refused;
}

void X11MediaKeyTap::ungrab(xcb_keycode_t keycode)
{
    // Releasing a combination another client holds releases nothing of theirs.
    for (const uint16_t modifiers : taken) {
        for (const uint16_t lock : locks) {
            xcb_ungrab_key(connection_, keycode, root_, modifiers | lock);
        }
    }
}

void X11MediaKeyTap::releaseAll()
{
    if (held_.isEmpty()) {
        return;
    }
    for (const MediaKey key : std::as_const(held_)) {
        ungrab(keycodes_.value(key));
    }
    held_.clear();
    Q_EMIT heldKeysChanged();
}

void X11MediaKeyTap::drainEvents()
{
    while (connection_ != nullptr) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (event == nullptr) {
            break;
        }
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
            const bool shift = (press->state & XCB_MOD_MASK_SHIFT) != 0;
            const bool alt = (press->state & XCB_MOD_MASK_1) != 0;
            for (auto it = keycodes_.cbegin(); it != keycodes_.cend(); ++it) {
                if (it.value() == press->detail && held_.contains(it.key())) {
                    deliver(it.key(), shift, shift && alt);
                    break;
                }
            }
        } else if (type == XCB_MAPPING_NOTIFY) {
            // Another keyboard layout: the keys may sit on other keycodes now.
            const auto* notify = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
            XMappingEvent mapping {};
            mapping.type = MappingNotify;
            mapping.display = display_;
            mapping.request = notify->request;
            mapping.first_keycode = notify->first_keycode;
            mapping.count = notify->count;
            XRefreshKeyboardMapping(&mapping);
            releaseAll();
            readKeycodes();
            updateGrabs();
        }
        std::free(event);
    }
    if (connection_ != nullptr && xcb_connection_has_error(connection_) != 0) {
        qCWarning(lcMediaKeys) << "the X connection of the media keys broke";
        dropConnection();
        held_.clear();
        Q_EMIT heldKeysChanged();
    }
}

} // namespace larkspire
