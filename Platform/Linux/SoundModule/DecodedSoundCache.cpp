/*
 * Decodes sound files to 16-bit samples in the background and keeps the results for later
 * requests. request() answers from kept_ when the file's size and modification time still match;
 * otherwise it joins the callers in waiting_, and the first of them starts the decoding. The
 * result is posted back to the main thread, where keep() stores it and the waiting callers are
 * answered. Both maps are changed there without a lock, so request() must be called on the main
 * thread too.
 */
#include "Platform/Linux/SoundModule/DecodedSoundCache.h"

#include "Platform/Linux/SoundModule/FloatSampleDecoding.h"
#include "Platform/Linux/SoundModule/OpenedSoundFile.h"

#include "Foundation/Logging.h"
#include "Foundation/MainThread.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace larkspire {

LARKSPIRE_LOGGER(lcDecodedSounds, "larkspire.platform.audio")

std::shared_ptr<DecodedSoundCache> DecodedSoundCache::shared()
{
    // A weak pointer, so the cache lives only as long as somebody holds it, and the next call
    // after that makes a new one.
    static std::weak_ptr<DecodedSoundCache> current;
    std::shared_ptr<DecodedSoundCache> cache = current.lock();
    if (!cache) {
        cache = std::make_shared<DecodedSoundCache>();
        current = cache;
    }
    return cache;
}

std::shared_ptr<const DecodedSound> DecodedSoundCache::decode(
    const QString& file, const std::atomic<bool>& isCancelled, int seconds)
{
    const std::optional<OpenedSoundFile> opened = OpenedSoundFile::open(file);
    if (!opened) {
        qCWarning(lcDecodedSounds).noquote()
            << "a sound file is not played, it is no regular file:" << privateValue(file);
        return nullptr;
    }
    auto sound = std::make_shared<DecodedSound>();
    qsizetype framesLeft = 0;
    const QString error = FloatSampleDecoding::decode(
        opened->decoderPath(),
        [&](const float* samples, qsizetype frames, const QAudioFormat& format) {
            if (sound->rate == 0) {
                sound->rate = format.sampleRate();
                sound->channels = format.channelCount();
                // The first buffer fixes the format and the limit: 44100 Hz and 10 seconds allow
                // 441000 frames, whatever the channel count.
                framesLeft = qsizetype(sound->rate) * seconds;
            } else if (format.sampleRate() != sound->rate || format.channelCount() != sound->channels) {
                // A chained file's next part: the sound is what came before.
                return false;
            }
            // The last buffer is cut at the limit. Frames are counted here, and samples, frames
            // times channels, below.
            const qsizetype taken = std::min(frames, framesLeft);
            const qsizetype count = taken * sound->channels;
            const qsizetype start = sound->samples.size();
            sound->samples.resize(start + count * qsizetype(sizeof(qint16)));
            auto* out = reinterpret_cast<qint16*>(sound->samples.data() + start);
            for (qsizetype i = 0; i < count; ++i) {
                // Clamping keeps loud samples from overflowing 16 bits: 1.5 becomes 32767, -1.0
                // becomes -32767 and 0.5 becomes 16384.
                out[i] = qint16(std::lround(std::clamp(samples[i], -1.0F, 1.0F) * 32767.0F));
            }
            framesLeft -= taken;
            return framesLeft > 0;
        },
        isCancelled);
    if (!error.isEmpty() || sound->samples.isEmpty() || sound->rate <= 0 || sound->channels <= 0) {
        // A decoding cancelled because the cache is closing is not worth a warning.
        if (!error.isEmpty() && !isCancelled.load()) {
            qCWarning(lcDecodedSounds).noquote() << "a sound file is not played:" << privateValue(file) << error;
        }
        return nullptr;
    }
    return sound;
}

DecodedSoundCache::DecodedSoundCache() = default;

DecodedSoundCache::~DecodedSoundCache()
{
    // decode() was given this flag as isCancelled, so a decoding under way can end early.
    isClosing_ = true;
}

void DecodedSoundCache::request(const QString& file, QObject* context, Answer answer)
{
    const QFileInfo info(file);
    // Only a regular file: a FIFO or a device would hold the decoder for good.
    const Stamp stamp {info.isFile() ? info.size() : -1, info.isFile() ? info.lastModified() : QDateTime()};
    const auto found = kept_.find(file);
    if (found != kept_.end() && found->second.stamp == stamp) {
        found->second.lastAsked = ++asked_;
        // Posted even though the sound is at hand, so an answer never runs inside request().
        postToMainThread(context, [answer = std::move(answer), sound = found->second.sound] { answer(sound); });
        return;
    }
    if (stamp.size <= 0) {
        postToMainThread(context, [answer = std::move(answer)] { answer(nullptr); });
        return;
    }
    std::vector<Waiting>& waiting = waiting_[file];
    waiting.push_back({context, std::move(answer)});
    // A decoding for this file is already under way, and its result will answer this caller as
    // well.
    if (waiting.size() > 1) {
        return;
    }
    // The stamp is from before the decoding: if the file is rewritten meanwhile, the next request
    // finds a different stamp and decodes again.
    decoding_.async([this, file, stamp] {
        std::shared_ptr<const DecodedSound> sound = decode(file, isClosing_);
        postToMainThread(&context_, [this, file, stamp, sound = std::move(sound)] {
            keep(file, stamp, sound);
            // Taken out of the map before the first answer, because an answer may call request()
            // and change waiting_ during the loop.
            const std::vector<Waiting> answered = std::exchange(waiting_[file], {});
            waiting_.erase(file);
            for (const Waiting& each : answered) {
                if (each.context) {
                    each.answer(sound);
                }
            }
        });
    });
}

void DecodedSoundCache::keep(const QString& file, const Stamp& stamp, std::shared_ptr<const DecodedSound> sound)
{
    // A null sound is kept too, so a file that failed is not decoded again until its size or time
    // changes.
    kept_[file] = Kept {stamp, std::move(sound), ++asked_};
    const auto bytes = [this] {
        qsizetype total = 0;
        for (const auto& [name, each] : kept_) {
            total += each.sound ? each.sound->samples.size() : 0;
        }
        return total;
    };
    // The one just kept stays, however large.
    while (kept_.size() > 1 && bytes() > keptBytes) {
        // The smallest lastAsked goes first: of entries asked at 5, 3 and 6, the one at 3. The
        // entry just kept has the highest number and so outlasts the others. Players still holding
        // an erased sound keep it through their shared pointer.
        const auto oldest = std::min_element(kept_.begin(), kept_.end(),
            [](const auto& a, const auto& b) { return a.second.lastAsked < b.second.lastAsked; });
        kept_.erase(oldest);
    }
}

} // namespace larkspire
