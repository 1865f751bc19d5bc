#pragma once

// A pointer event source that never reports anything.

#include "Platform/GlobalPointerEventSource.h"

namespace larkspire {

class InactiveGlobalPointerEventSource final : public GlobalPointerEventSource {
    Q_OBJECT
public:
    using GlobalPointerEventSource::GlobalPointerEventSource;

    bool start(Kinds) override { return false; }
    void stop() override { }
    bool isRunning() const override { return false; }
};

} // namespace larkspire
