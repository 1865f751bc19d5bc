#pragma once

// No global shortcuts: every combination is refused.

#include "Platform/GlobalHotKeys.h"

namespace larkspire {

class InactiveGlobalHotKeys final : public GlobalHotKeys {
public:
    bool registerHotKey(const HotKey&, std::function<void()>) override { return false; }
    void unregisterAll() override { }
};

} // namespace larkspire
