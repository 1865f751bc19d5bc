#include "Platform/Linux/SoundModule/SoundFileDecodeCheck.h"

#include <QAudioDecoder>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace larkspire::SoundFileDecodeCheck {

bool decodes(const QString& file, int timeLimitMilliseconds)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile() || info.size() == 0) {
        return false;
    }
    QAudioDecoder decoder;
    QEventLoop loop;
    bool hasAudio = false;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        hasAudio = decoder.read().isValid();
        loop.quit();
    });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop, &QEventLoop::quit);
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeLimitMilliseconds, &loop, &QEventLoop::quit);
    decoder.setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    decoder.start();
    if (decoder.error() == QAudioDecoder::NoError) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    decoder.stop();
    return hasAudio && decoder.error() == QAudioDecoder::NoError;
}

} // namespace larkspire::SoundFileDecodeCheck
