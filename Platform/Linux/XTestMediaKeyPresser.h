#pragma once

// The XF86 media keys (AudioPlay, AudioNext, AudioPrev) pressed and released
// through the XTEST extension on Qt's display connection.

#include "Platform/MediaKeyPresser.h"

namespace larkspire {

class XTestMediaKeyPresser final : public MediaKeyPresser {
public:
    bool press(Key key) override;
};

} // namespace larkspire
