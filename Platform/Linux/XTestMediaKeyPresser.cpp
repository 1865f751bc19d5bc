/*
 * Sends one media key as a press and a release through XTEST. The key is mapped to a keysym and
 * that to a keycode of the current keyboard map; a missing extension or key is logged and returns
 * false before anything is sent.
 */
#include "Platform/Linux/XTestMediaKeyPresser.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"

#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcXTestMediaKeys, "larkspire.platform.x11")

bool XTestMediaKeyPresser::press(Key key)
{
    Display* display = X11Connection::qtDisplay();
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!display || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        qCInfo(lcXTestMediaKeys) << "No XTEST extension: the media keys cannot be pressed";
        return false;
    }
    const KeySym symbol = key == Key::playPause ? XF86XK_AudioPlay
        : key == Key::nextTrack                 ? XF86XK_AudioNext
                                                : XF86XK_AudioPrev;
    // XTEST takes keycodes, not keysyms, and 0 means that no key carries the symbol.
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0) {
        qCWarning(lcXTestMediaKeys) << "The keyboard map has no media key" << symbol;
        return false;
    }
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    // Without the release the server would regard the key as still held down.
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    // Xlib buffers requests, so without the flush the key could wait until something else is sent.
    XFlush(display);
    return true;
}

} // namespace larkspire
