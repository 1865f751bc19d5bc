#pragma once

// The keyboard for the running program's notch window, through the desktop's
// overlay support; nothing before the window exists.

#include "Platform/OverlayKeyboardFocus.h"

namespace larkspire {

class NotchWindowKeyboardFocus final : public OverlayKeyboardFocus {
public:
    bool take() override;
    void release() override;
    bool isActive() const override;
};

} // namespace larkspire
