/*
 * Turns hot key registrations into key grabs and runs the stored action when the grab connection
 * reports a press. Registering translates the position code to an X keycode and the modifier flags
 * to an X mask, and stores the pair only once the grab has succeeded. A press is therefore looked
 * up among combinations the server granted, and unregistering walks the same list.
 */
#include "Platform/Linux/X11GlobalHotKeys.h"

#include "Platform/Linux/X11KeyPositions.h"

namespace larkspire {
namespace {

constexpr uint16_t modifierBits = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

} // namespace

X11GlobalHotKeys::X11GlobalHotKeys(QObject* parent) : QObject(parent)
{
    connect(&grabs_, &X11KeyGrabConnection::keyPressed, this, &X11GlobalHotKeys::handlePress);
    // Key positions do not move with the layout; a broken connection took every grab.
    connect(&grabs_, &X11KeyGrabConnection::broken, this, [this] { registrations_.clear(); });
}

X11GlobalHotKeys::~X11GlobalHotKeys() = default;

uint16_t X11GlobalHotKeys::modifierMask(quint32 modifiers)
{
    uint16_t mask = 0;
    if ((modifiers & HotKey::shiftKey) != 0) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    if ((modifiers & HotKey::controlKey) != 0) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    if ((modifiers & HotKey::optionKey) != 0) {
        mask |= XCB_MOD_MASK_1;
    }
    if ((modifiers & HotKey::commandKey) != 0) {
        mask |= XCB_MOD_MASK_4;
    }
    return mask;
}

bool X11GlobalHotKeys::registerHotKey(const HotKey& hotKey, std::function<void()> action)
{
    const std::optional<xcb_keycode_t> code = X11KeyPositions::keycode(hotKey.keyCode);
    if (!code || !grabs_.open()) {
        return false;
    }
    const uint16_t mask = modifierMask(hotKey.modifiers);
    if (!grabs_.grab(*code, {mask})) {
        return false;
    }
    grabs_.flush();
    registrations_.push_back({*code, mask, std::move(action)});
    return true;
}

void X11GlobalHotKeys::unregisterAll()
{
    for (const Registration& registration : registrations_) {
        grabs_.ungrab(registration.keycode, {registration.mask});
    }
    grabs_.flush();
    registrations_.clear();
}

void X11GlobalHotKeys::handlePress(xcb_keycode_t keycode, uint16_t state)
{
    for (const Registration& registration : registrations_) {
        // The grab also fires with Caps Lock or Num Lock on, so the lock bits are cut off before
        // comparing: Shift+Super with Num Lock arrives as 0x51, and 0x51 & 0x4D gives the stored
        // 0x41.
        if (registration.keycode == keycode && registration.mask == (state & modifierBits)) {
            // The action may replace the registrations.
            const std::function<void()> action = registration.action;
            action();
            // Leave at once: the action may have changed the vector, and the loop's iterators
            // would no longer be valid.
            return;
        }
    }
}

} // namespace larkspire
