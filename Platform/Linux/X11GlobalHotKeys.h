#pragma once

// Global shortcuts on X11: each combination is a passive grab on the root
// window (X11KeyGrabConnection). The key code is the key's position
// (X11KeyPositions); Command maps to Super (Mod4), Option to Alt (Mod1),
// Control and Shift to themselves. A combination the server refuses is held by
// another client and is left to it.

#include "Platform/GlobalHotKeys.h"
#include "Platform/Linux/X11KeyGrabConnection.h"

#include <QObject>

#include <optional>
#include <vector>

namespace larkspire {

class X11GlobalHotKeys final : public QObject, public GlobalHotKeys {
    Q_OBJECT
public:
    explicit X11GlobalHotKeys(QObject* parent = nullptr);
    ~X11GlobalHotKeys() override;

    bool registerHotKey(const HotKey& hotKey, std::function<void()> action) override;
    void unregisterAll() override;

    static uint16_t modifierMask(quint32 modifiers);

private:
    struct Registration {
        xcb_keycode_t keycode;
        uint16_t mask;
        std::function<void()> action;
    };

    void handlePress(xcb_keycode_t keycode, uint16_t state);

    X11KeyGrabConnection grabs_ {"the global shortcuts"};
    std::vector<Registration> registrations_;
};

} // namespace larkspire
