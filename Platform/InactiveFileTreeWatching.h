#pragma once

// No file changes can be watched.

#include "Platform/FileTreeWatching.h"

namespace larkspire {

class InactiveFileTreeWatching final : public FileTreeWatching {
public:
    std::unique_ptr<FileTreeWatch> watch(const QStringList&, Batch) override { return nullptr; }
};

} // namespace larkspire
