#pragma once

#include "Platform/ImageCodecs.h"

namespace larkspire {

// Reads and writes none of the formats Qt lacks.
class InactiveImageCodecs final : public ImageCodecs {
public:
    bool canWrite(Format) const override { return false; }
    std::optional<QImage> readFirstImage(const QString&, qint64) const override { return std::nullopt; }
    WriteResult write(const QImage&, const QString&, Format, std::optional<int>) const override
    {
        return WriteResult::cannotCreate;
    }
};

} // namespace larkspire
