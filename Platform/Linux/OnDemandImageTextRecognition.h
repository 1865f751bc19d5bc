#pragma once

// Text recognition from the text recognition module, loaded on the first
// recognition rather than at start-up (Tesseract and its libraries cost the
// program megabytes). Without the module every recognition fails as
// unavailable. Thread-safe.

#include "Platform/ImageTextRecognition.h"
#include "Platform/Linux/OnDemandModule.h"

#include <mutex>

namespace larkspire {

class OnDemandImageTextRecognition final : public ImageTextRecognition {
public:
    // "larkspire-ocr.so" beside the program.
    static QString moduleBesideProgram();

    explicit OnDemandImageTextRecognition(QString modulePath = moduleBesideProgram());

    Result recognize(const QImage& image, const std::atomic<bool>& isCancelled) const override;

private:
    const ImageTextRecognition* loaded() const;

    mutable OnDemandModule module_;
    mutable std::once_flag resolving_;
    mutable const ImageTextRecognition* recognition_ = nullptr;
};

} // namespace larkspire
