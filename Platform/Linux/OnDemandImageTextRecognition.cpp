/*
 * Forwards each recognition to the service that the module's entry function hands out. The service
 * is resolved once, on the first call, and its pointer kept for the calls after it.
 */
#include "Platform/Linux/OnDemandImageTextRecognition.h"

#include "Platform/Linux/TextRecognitionModuleEntry.h"

namespace larkspire {

QString OnDemandImageTextRecognition::moduleBesideProgram()
{
    return OnDemandModule::besideProgram(QStringLiteral("larkspire-ocr.so"));
}

OnDemandImageTextRecognition::OnDemandImageTextRecognition(QString modulePath) : module_(std::move(modulePath))
{
}

const ImageTextRecognition* OnDemandImageTextRecognition::loaded() const
{
    // A failed resolution is final: once this has run, recognition_ stays null and later calls
    // fail without looking for the module again.
    std::call_once(resolving_, [this] {
        auto* entry = reinterpret_cast<decltype(&larkspire_image_text_recognition)>(
            module_.entry("larkspire_image_text_recognition"));
        recognition_ = entry != nullptr ? entry() : nullptr;
    });
    return recognition_;
}

ImageTextRecognition::Result OnDemandImageTextRecognition::recognize(
    const QImage& image, const std::atomic<bool>& isCancelled) const
{
    const ImageTextRecognition* recognition = loaded();
    return recognition != nullptr ? recognition->recognize(image, isCancelled) : Result {{}, Failure::unavailable};
}

} // namespace larkspire
