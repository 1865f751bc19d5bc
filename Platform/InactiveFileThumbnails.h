#pragma once

#include "Platform/FileThumbnails.h"

namespace larkspire {

// Makes no thumbnails: the file's icon stays.
class InactiveFileThumbnails final : public FileThumbnails {
public:
    void requestThumbnail(const QString&, int, const QObject*, Ready) override { }
};

} // namespace larkspire
