#pragma once

// Marks a window as a drop target for other clients' drags again
// (XdndAware, protocol version 5, as Qt marks its windows), for a window
// manager or locker that dropped the property while the session was away.

class QWindow;

namespace larkspire {

class X11XdndAwareness {
public:
    X11XdndAwareness() = delete;

    static void mark(QWindow& window);
};

} // namespace larkspire
