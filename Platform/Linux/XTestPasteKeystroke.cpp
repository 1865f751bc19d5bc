#include "Platform/Linux/XTestPasteKeystroke.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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

bool XTestPasteKeystroke::sendPaste()
{
    if (!isAvailable()) {
        qCInfo(lcXTestPaste) << "No XTEST extension: the paste keys cannot be sent";
        return false;
    }
    Display* display = X11Connection::qtDisplay();
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode letter = XKeysymToKeycode(display, XK_v);
    if (control == 0 || letter == 0) {
        qCWarning(lcXTestPaste) << "The keyboard map has no Control or V key";
        return false;
    }
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, letter, True, CurrentTime);
    XTestFakeKeyEvent(display, letter, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XFlush(display);
    return true;
}

} // namespace larkspire
