#pragma once

// No text recogniser: every recognition fails as unavailable.

#include "Platform/ImageTextRecognition.h"

namespace larkspire {

class InactiveImageTextRecognition final : public ImageTextRecognition {
public:
    Result recognize(const QImage&, const std::atomic<bool>&) const override { return {{}, Failure::unavailable}; }
};

} // namespace larkspire
