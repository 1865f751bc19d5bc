#pragma once

// A watch that never watches.

#include "Platform/FileChangeWatch.h"

namespace larkspire {

class InactiveFileChangeWatch final : public FileChangeWatch {
public:
    bool watch(const QString&, std::function<void()>) override { return false; }
};

} // namespace larkspire
