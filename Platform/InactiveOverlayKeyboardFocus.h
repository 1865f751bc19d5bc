#pragma once

// No window ever takes the keyboard.

#include "Platform/OverlayKeyboardFocus.h"

namespace larkspire {

class InactiveOverlayKeyboardFocus final : public OverlayKeyboardFocus {
public:
    bool take() override { return false; }
    void release() override { }
    bool isActive() const override { return false; }
};

} // namespace larkspire
