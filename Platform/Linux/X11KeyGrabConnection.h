#pragma once

// Passive key grabs on the root window over an X connection of its own, so
// that only the grabbed combinations ever reach the program and nothing else
// of the keyboard is read. A key is grabbed with each modifier mask asked for,
// and each of those also with Caps Lock and Num Lock on, which leave a press
// what it is. A grab the server refuses (another client holds a combination)
// is released in all its combinations. A change of the keyboard mapping is
// read in and reported, so the owner can find its keys' new keycodes; a broken
// connection is closed and reported. Main thread only.

#include <QList>
#include <QObject>

#include <memory>

#include <xcb/xcb.h>

class QSocketNotifier;
struct _XDisplay;

namespace larkspire {

class X11KeyGrabConnection final : public QObject {
    Q_OBJECT
public:
    // `purpose` names what stays with the desktop without a display ("the media keys"), for its one warning.
    explicit X11KeyGrabConnection(const char* purpose, QObject* parent = nullptr);
    ~X11KeyGrabConnection() override;

    // True when connected (also when it already was).
    bool open();
    // Closes the connection, which releases every grab made over it.
    void close();
    bool isOpen() const { return connection_ != nullptr; }

    // The keycode that types `keysym` now; 0 when no key does.
    xcb_keycode_t keycode(unsigned long keysym) const;
    // False, with nothing left grabbed, when the server refused any combination.
    bool grab(xcb_keycode_t keycode, const QList<uint16_t>& modifiers);
    // Releasing a combination another client holds releases nothing of theirs.
    void ungrab(xcb_keycode_t keycode, const QList<uint16_t>& modifiers);
    void flush();

Q_SIGNALS:
    // `state` is the press's modifier mask, lock modifiers included.
    void keyPressed(xcb_keycode_t keycode, uint16_t state);
    // The keys may sit on other keycodes now; the server kept the grabs of the old ones.
    void mappingChanged();
    // The connection is gone, and every grab with it.
    void broken();

private:
    void drainEvents();
    void dropConnection();

    const char* purpose_;
    _XDisplay* display_ = nullptr;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool hasLoggedOpenFailure_ = false;
};

} // namespace larkspire
