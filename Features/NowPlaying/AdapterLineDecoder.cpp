/*
 * Carries adapter output from the caller's thread to a serial queue and back. Framing and decoding
 * run there as jobs, so the framer and the last artwork are touched by one job at a time and need
 * no lock. Results return through postToMainThread.
 */
#include "AdapterLineDecoder.h"

#include "NowPlayingLog.h"

#include "Foundation/MainThread.h"

namespace larkspire {

void AdapterLineDecoder::consume(QByteArray bytes, Delivery deliver)
{
    queue_.async([this, bytes = std::move(bytes), deliver = std::move(deliver)] {
        const bool dropped = framer_.append(bytes, [this, &deliver](QByteArrayView line) { decode(line, deliver); });
        if (dropped) {
            qCWarning(lcNowPlaying) << "Dropped an adapter line longer than" << AdapterLineFramer::maximumLineBytes
                                    << "bytes";
        }
    });
}

void AdapterLineDecoder::clear()
{
    queue_.async([this] { framer_.clear(); });
}

void AdapterLineDecoder::decode(QByteArrayView line, const Delivery& deliver)
{
    std::optional<AdapterStreamMessage> message = AdapterStreamMessage::decode(line);
    // A message without artwork leaves lastArtwork_ as it was, so the same cover coming back after
    // a gap still gets the shared bytes.
    if (message && message->payload && message->payload->artworkData) {
        std::optional<QByteArray>& artwork = message->payload->artworkData;
        if (lastArtwork_ == artwork) {
            artwork = lastArtwork_;
        } else {
            lastArtwork_ = artwork;
        }
    }
    postToMainThread(this, [deliver, message = std::move(message)] { deliver(message); });
}

} // namespace larkspire
