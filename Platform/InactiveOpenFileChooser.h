#pragma once

// No dialog: every request is answered as cancelled.

#include "Platform/OpenFileChooser.h"

namespace larkspire {

class InactiveOpenFileChooser final : public OpenFileChooser {
public:
    void begin(const Request&, Completion completion) override { completion(std::nullopt); }
};

} // namespace larkspire
