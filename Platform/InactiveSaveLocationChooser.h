#pragma once

// Shows no dialog: every request ends as cancelled.

#include "Platform/SaveLocationChooser.h"

namespace larkspire {

class InactiveSaveLocationChooser final : public SaveLocationChooser {
public:
    std::optional<QString> choose(const Request&) override { return std::nullopt; }
};

} // namespace larkspire
