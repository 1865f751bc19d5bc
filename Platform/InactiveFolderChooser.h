#pragma once

#include "Platform/FolderChooser.h"

namespace larkspire {

// Shows no dialog: every request is cancelled at once.
class InactiveFolderChooser final : public FolderChooser {
public:
    void begin(const Request&, Completion completion) override { completion(std::nullopt); }
};

} // namespace larkspire
