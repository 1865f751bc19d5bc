/*
 * Types a paste shortcut as fake key events: the chosen chord becomes a list of keysyms, then of
 * keycodes, and only then are keys pressed and released. True means that the events were sent, not
 * that a program pasted anything.
 */
#include "Platform/Linux/XTestPasteKeystroke.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <vector>

namespace larkspire {

LARKSPIRE_LOGGER(lcXTestPaste, "larkspire.platform.x11")

bool XTestPasteKeystroke::isAvailable() const
{
    Display* display = X11Connection::qtDisplay();
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    return display != nullptr && XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
}

bool XTestPasteKeystroke::sendPaste(PasteKeys keys)
{
    // Also covers a null display, so the pointer fetched below can be used.
    if (!isAvailable()) {
        qCInfo(lcXTestPaste) << "No XTEST extension: the paste keys cannot be sent";
        return false;
    }
    Display* display = X11Connection::qtDisplay();
    // Pressed in this order, let go in reverse.
    std::vector<KeySym> chord;
    switch (keys) {
    case PasteKeys::controlV:
        chord = {XK_Control_L, XK_v};
        break;
    case PasteKeys::controlShiftV:
        chord = {XK_Control_L, XK_Shift_L, XK_v};
        break;
    case PasteKeys::shiftInsert:
        chord = {XK_Shift_L, XK_Insert};
        break;
    }
    // All keycodes are looked up before the first press, so a missing key cannot leave Control or
    // Shift held down.
    std::vector<KeyCode> codes;
    for (const KeySym symbol : chord) {
        const KeyCode code = XKeysymToKeycode(display, symbol);
        if (code == 0) {
            qCWarning(lcXTestPaste) << "The keyboard map has no" << XKeysymToString(symbol) << "key";
            return false;
        }
        codes.push_back(code);
    }
    for (const KeyCode code : codes) {
        XTestFakeKeyEvent(display, code, True, CurrentTime);
    }
    // For controlShiftV the presses run Control, Shift, V and the releases V, Shift, Control, so
    // the modifiers are held for as long as V is down.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        XTestFakeKeyEvent(display, *code, False, CurrentTime);
    }
    XFlush(display);
    return true;
}

} // namespace larkspire
