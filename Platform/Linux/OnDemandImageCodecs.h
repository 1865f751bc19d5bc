#pragma once

// The image codecs of the image codecs module, loaded on their first use
// rather than at start-up (libheif with its encoders and Poppler cost the
// program megabytes). Without the module none of their formats is read or
// written. Thread-safe.

#include "Platform/ImageCodecs.h"
#include "Platform/Linux/OnDemandModule.h"

#include <mutex>

namespace larkspire {

class OnDemandImageCodecs final : public ImageCodecs {
public:
    // "larkspire-imagecodecs.so" beside the program.
    static QString moduleBesideProgram();

    explicit OnDemandImageCodecs(QString modulePath = moduleBesideProgram());

    bool canWrite(Format format) const override;
    std::optional<QImage> readFirstImage(const QString& path, qint64 maxDecodedBytes) const override;
    WriteResult write(
        const QImage& image, const QString& path, Format format, std::optional<int> quality) const override;

private:
    const ImageCodecs* loaded() const;

    mutable OnDemandModule module_;
    mutable std::once_flag resolving_;
    mutable const ImageCodecs* codecs_ = nullptr;
};

} // namespace larkspire
