#include "Platform/Linux/SoundModule/SoundFileDecodeCheck.h"

#include <QAudioDecoder>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

namespace larkspire::SoundFileDecodeCheck {

void check(const QString& file, QObject* context, std::function<void(bool decodes)> done, int timeLimitMilliseconds)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile() || info.size() == 0) {
        QMetaObject::invokeMethod(
            context, [done = std::move(done)] { done(false); }, Qt::QueuedConnection);
        return;
    }
    auto* decoder = new QAudioDecoder(context);
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(done));
    // The first of the decoder's answers and the time limit counts; the decoder goes after it.
    auto finish = [decoder, pending](bool decodes) {
        if (!*pending) {
            return;
        }
        const std::function<void(bool)> answer = std::exchange(*pending, nullptr);
        QObject::disconnect(decoder, nullptr, nullptr, nullptr);
        decoder->deleteLater();
        answer(decodes && decoder->error() == QAudioDecoder::NoError);
    };
    QObject::connect(
        decoder, &QAudioDecoder::bufferReady, decoder, [decoder, finish] { finish(decoder->read().isValid()); });
    QObject::connect(
        decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), decoder, [finish] { finish(false); });
    QObject::connect(decoder, &QAudioDecoder::finished, decoder, [finish] { finish(false); });
    QTimer::singleShot(timeLimitMilliseconds, decoder, [finish] { finish(false); });
    decoder->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    decoder->start();
    if (decoder->error() != QAudioDecoder::NoError) {
        QMetaObject::invokeMethod(
            decoder, [finish] { finish(false); }, Qt::QueuedConnection);
    }
}

} // namespace larkspire::SoundFileDecodeCheck
