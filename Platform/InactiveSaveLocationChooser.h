#pragma once

// Shows no dialog: every request ends as cancelled, at once.

#include "Platform/SaveLocationChooser.h"

namespace larkspire {

class InactiveSaveLocationChooser final : public SaveLocationChooser {
public:
    void begin(const Request&, Completion completion) override { completion(std::nullopt); }
};

} // namespace larkspire
