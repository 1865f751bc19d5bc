/*
 * Forwards image reading and writing to codecs that come from a separate module. Each method goes
 * through loaded(), which resolves the module on first use and keeps the result. Without the
 * module no format can be written, a read gives no image and a write gives cannotCreate.
 */
#include "Platform/Linux/OnDemandImageCodecs.h"

#include "Platform/Linux/ImageCodecsModuleEntry.h"

namespace larkspire {

QString OnDemandImageCodecs::moduleBesideProgram()
{
    return OnDemandModule::besideProgram(QStringLiteral("larkspire-imagecodecs.so"));
}

OnDemandImageCodecs::OnDemandImageCodecs(QString modulePath) : module_(std::move(modulePath))
{
}

const ImageCodecs* OnDemandImageCodecs::loaded() const
{
    // Threads that arrive together wait here until the first has finished, so codecs_ is set
    // before anyone reads it. A null result is final too, and the lookup is not repeated.
    std::call_once(resolving_, [this] {
        auto* entry = reinterpret_cast<decltype(&larkspire_image_codecs)>(module_.entry("larkspire_image_codecs"));
        codecs_ = entry != nullptr ? entry() : nullptr;
    });
    return codecs_;
}

bool OnDemandImageCodecs::canWrite(Format format) const
{
    const ImageCodecs* codecs = loaded();
    return codecs != nullptr && codecs->canWrite(format);
}

std::optional<QImage> OnDemandImageCodecs::readFirstImage(const QString& path, qint64 maxDecodedBytes) const
{
    const ImageCodecs* codecs = loaded();
    return codecs != nullptr ? codecs->readFirstImage(path, maxDecodedBytes) : std::nullopt;
}

ImageCodecs::WriteResult OnDemandImageCodecs::write(
    const QImage& image, const QString& path, Format format, std::optional<int> quality) const
{
    const ImageCodecs* codecs = loaded();
    return codecs != nullptr ? codecs->write(image, path, format, quality) : WriteResult::cannotCreate;
}

} // namespace larkspire
