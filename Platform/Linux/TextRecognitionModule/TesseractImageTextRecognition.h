#pragma once

// Text recognition with Tesseract's LSTM engine and its English model
// (Debian's tesseract-ocr-eng), one line per text line of the page layout.
// Each thread has an engine of its own (the model loaded once per thread), so
// recognitions may run on several threads at once; the flag is read through
// Tesseract's cancel hook.

#include "Platform/ImageTextRecognition.h"

namespace larkspire {

class TesseractImageTextRecognition final : public ImageTextRecognition {
public:
    static constexpr const char* language = "eng";

    Result recognize(const QImage& image, const std::atomic<bool>& isCancelled) const override;
};

} // namespace larkspire
