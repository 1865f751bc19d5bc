/*
 * Keeps the set of grabbed media keys equal to the set that is wanted. keycodes_ maps each key to
 * its place in the current keyboard mapping, and held_ lists the keys whose grabs were granted.
 * Starting, a new configuration and a mapping change all end in updateGrabs(), which alters only
 * what differs. A press is passed on only if its key is in held_.
 */
#include "Platform/Linux/X11MediaKeyTap.h"

#include "Foundation/Logging.h"

#include <array>

namespace larkspire {

LARKSPIRE_LOGGER(lcMediaKeys, "larkspire.platform.x11")

namespace {

struct KeyName {
    MediaKey key;
    unsigned long keysym;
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

// With the four lock states the connection adds to each mask, one key takes twelve grabs.
const QList<uint16_t> taken {0, XCB_MOD_MASK_SHIFT, XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1};

} // namespace

X11MediaKeyTap::X11MediaKeyTap(QObject* parent) : MediaKeyTap(parent)
{
    connect(&grabs_, &X11KeyGrabConnection::keyPressed, this, &X11MediaKeyTap::handlePress);
    connect(&grabs_, &X11KeyGrabConnection::mappingChanged, this, &X11MediaKeyTap::handleMappingChange);
    connect(&grabs_, &X11KeyGrabConnection::broken, this, &X11MediaKeyTap::handleBrokenConnection);
}

X11MediaKeyTap::~X11MediaKeyTap()
{
    stop();
}

bool X11MediaKeyTap::start()
{
    if (!grabs_.isOpen()) {
        if (!grabs_.open()) {
            return false;
        }
        // Needed only for a new connection; while it stays open, handleMappingChange() keeps the
        // table current.
        readKeycodes();
    }
    return updateGrabs();
}

void X11MediaKeyTap::stop()
{
    if (!grabs_.isOpen()) {
        return;
    }
    // Must come first: it needs the open connection and the old keycodes. close() then sends the
    // buffered requests.
    releaseAll();
    grabs_.close();
    keycodes_.clear();
}

void X11MediaKeyTap::applyConfiguration()
{
    if (grabs_.isOpen()) {
        updateGrabs();
    }
}

void X11MediaKeyTap::readKeycodes()
{
    keycodes_.clear();
    for (const KeyName& entry : keyNames) {
        // Keycode 0 must stay out of the table, because in a grab request it stands for any key.
        if (const xcb_keycode_t keycode = grabs_.keycode(entry.keysym); keycode != 0) {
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
                grabs_.ungrab(keycodes_.value(entry.key), taken);
                held_.removeAll(entry.key);
            }
            continue;
        }
        if (isHeld) {
            continue;
        }
        // A keyboard without the key has nothing to take.
        if (!keycodes_.contains(entry.key)) {
            // This does not make the result false: start() can succeed on a keyboard that lacks a
            // wanted key.
            continue;
        }
        if (grabs_.grab(keycodes_.value(entry.key), taken)) {
            held_.append(entry.key);
        } else {
            holdsAll = false;
            qCInfo(lcMediaKeys) << entry.name << "is held by another program and stays with it";
        }
    }
    grabs_.flush();
    if (held_ != before) {
        Q_EMIT heldKeysChanged();
    }
    return holdsAll;
}

void X11MediaKeyTap::releaseAll()
{
    if (held_.isEmpty()) {
        return;
    }
    for (const MediaKey key : std::as_const(held_)) {
        grabs_.ungrab(keycodes_.value(key), taken);
    }
    held_.clear();
    Q_EMIT heldKeysChanged();
}

void X11MediaKeyTap::handlePress(xcb_keycode_t keycode, uint16_t state)
{
    const bool shift = (state & XCB_MOD_MASK_SHIFT) != 0;
    const bool alt = (state & XCB_MOD_MASK_1) != 0;
    for (auto it = keycodes_.cbegin(); it != keycodes_.cend(); ++it) {
        if (it.value() == keycode && held_.contains(it.key())) {
            // Alt counts only together with Shift: state 0x1 gives true and false, 0x9 gives true
            // and true, and 0x8 alone would give false twice.
            deliver(it.key(), shift, shift && alt);
            break;
        }
    }
}

void X11MediaKeyTap::handleMappingChange()
{
    // The order matters: the old grabs can only be released by their old keycodes, which
    // readKeycodes() throws away.
    releaseAll();
    readKeycodes();
    updateGrabs();
}

void X11MediaKeyTap::handleBrokenConnection()
{
    // There is nothing to ungrab, as the grabs ended with the connection. The next start() finds
    // it closed, opens a new one and reads the keycodes again.
    keycodes_.clear();
    if (!held_.isEmpty()) {
        held_.clear();
        Q_EMIT heldKeysChanged();
    }
}

} // namespace larkspire
