#pragma once

// Nothing stands above the lock screen: there is no screen for it, so no
// window is ever made. On the Linux desktop only an override-redirect window
// raised over the locker could, showing the notch's notices and controls to
// anyone at the machine and perhaps hiding the password prompt; the program
// stays below lockers instead.

#include "Platform/LockScreenWindowHost.h"

namespace larkspire {

class InactiveLockScreenWindowHost final : public LockScreenWindowHost {
public:
    std::optional<QRectF> lockScreenFrame() const override { return std::nullopt; }
    bool hasWindow(Window) const override { return false; }
    bool isWindowVisible(Window) const override { return false; }
    void present(Window, const QRectF&) override { }
    void reframe(Window, const QRectF&) override { }
    void orderOut(Window) override { }
    void release(Window) override { }
};

} // namespace larkspire
