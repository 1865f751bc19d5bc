#pragma once

// No keyboard to ask: no key event has a position and no key types a character.

#include "Platform/KeyboardLayout.h"

namespace larkspire {

class InactiveKeyboardLayout final : public KeyboardLayout {
public:
    std::optional<quint32> keyCode(quint32) const override { return std::nullopt; }
    std::optional<QString> character(quint32) const override { return std::nullopt; }
};

} // namespace larkspire
