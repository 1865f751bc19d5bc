#pragma once

// Sound files decoded once, on a thread of their own, into the 16-bit samples
// the sound server is handed as they are, and kept for the next play: a
// sound plays from memory, and nothing the main thread does waits on the
// decoder. A file is decoded again once its size or time of change is
// another. Only the first `longestSeconds` of a file are kept, and the least
// recently asked for sounds go once the kept ones pass `keptBytes`. Main
// thread only; made where GStreamer has what decoding needs.

#include "Foundation/SerialQueue.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace larkspire {

struct DecodedSound {
    // Interleaved signed 16-bit samples in the machine's byte order.
    QByteArray samples;
    int rate = 0;
    int channels = 0;
};

class DecodedSoundCache final {
public:
    static constexpr int longestSeconds = 30;
    static constexpr qsizetype keptBytes = qsizetype(16) << 20;
    // Null where the file is no sound this system decodes.
    using Answer = std::function<void(std::shared_ptr<const DecodedSound>)>;

    // The cache the process's playbacks share: made by the first that asks,
    // gone with the last.
    static std::shared_ptr<DecodedSoundCache> shared();
    // Decodes the first `seconds` of `file` on the calling thread, blocking;
    // null for no sound. Only a regular file is read (OpenedSoundFile).
    static std::shared_ptr<const DecodedSound> decode(
        const QString& file, const std::atomic<bool>& isCancelled, int seconds = longestSeconds);

    DecodedSoundCache();
    ~DecodedSoundCache();
    DecodedSoundCache(const DecodedSoundCache&) = delete;
    DecodedSoundCache& operator=(const DecodedSoundCache&) = delete;

    // Answers on the main thread, a turn later at the earliest; not at all
    // once `context` is gone.
    void request(const QString& file, QObject* context, Answer answer);

private:
    struct Stamp {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    struct Kept {
        Stamp stamp;
        std::shared_ptr<const DecodedSound> sound;
        quint64 lastAsked = 0;
    };
    struct Waiting {
        QPointer<QObject> context;
        Answer answer;
    };

    void keep(const QString& file, const Stamp& stamp, std::shared_ptr<const DecodedSound> sound);

    std::map<QString, Kept> kept_;
    std::map<QString, std::vector<Waiting>> waiting_;
    quint64 asked_ = 0;
    // Receives the decoding thread's results; nothing arrives once it is gone.
    QObject context_;
    std::atomic<bool> isClosing_ {false};
    // Last: joined before the rest goes.
    SerialQueue decoding_ {QStringLiteral("com.larkspire.sound.decoding")};
};

} // namespace larkspire
