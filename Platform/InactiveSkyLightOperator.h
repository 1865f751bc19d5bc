#pragma once

// The operator where there are no window spaces: windows stay where they are and
// no screen ever counts as fullscreen.

#include "Platform/SkyLightOperator.h"

namespace larkspire {

class InactiveSkyLightOperator final : public SkyLightOperator {
public:
    void delegateWindow(QWindow&, SkyLightSpaceLevel) override { }
    bool isFullscreenSpaceActive(const QScreen&) const override { return false; }
};

} // namespace larkspire
