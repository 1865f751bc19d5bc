#pragma once

// The media keys taken on X11 by passive grabs on the root window, over a
// connection of its own: XF86AudioRaiseVolume, XF86AudioLowerVolume and
// XF86AudioMute, XF86MonBrightnessUp and XF86MonBrightnessDown, each with no
// modifier, Shift and Shift+Alt, and each of those also with Caps Lock and
// Num Lock on. A key whose grab the server refuses (another client holds it)
// is released in all its combinations and left to that client; start() tries
// it again. Only the grabbed combinations ever reach the program, so nothing
// else of the keyboard is read. A change of the keyboard mapping grabs afresh.

#include "Platform/Linux/X11KeyGrabConnection.h"
#include "Platform/MediaKeyTap.h"

#include <QHash>
#include <QList>

namespace larkspire {

class X11MediaKeyTap final : public MediaKeyTap {
    Q_OBJECT
public:
    explicit X11MediaKeyTap(QObject* parent = nullptr);
    ~X11MediaKeyTap() override;

    bool start() override;
    void stop() override;
    QList<MediaKey> heldKeys() const override { return held_; }

protected:
    void applyConfiguration() override;

private:
    void readKeycodes();
    // Grabs the wanted keys not held and releases the held keys not wanted; true when every wanted key is held.
    bool updateGrabs();
    void releaseAll();
    void handlePress(xcb_keycode_t keycode, uint16_t state);
    void handleMappingChange();
    void handleBrokenConnection();

    X11KeyGrabConnection grabs_ {"the media keys"};
    QHash<MediaKey, xcb_keycode_t> keycodes_;
    QList<MediaKey> held_;
};

} // namespace larkspire
