#pragma once

// Media keys can never be pressed.

#include "Platform/MediaKeyPresser.h"

namespace larkspire {

class InactiveMediaKeyPresser final : public MediaKeyPresser {
public:
    bool press(Key) override { return false; }
};

} // namespace larkspire
