/*
 * Numbers each request and lets a result through only while its number is still the newest.
 * process() hands real data to the serial queue, where artworkOf() decodes, shrinks and averages
 * it, and posts the outcome back to the main thread.
 */
#include "Features/NowPlaying/Artwork/NowPlayingArtworkProcessor.h"

#include "Features/NowPlaying/Artwork/NowPlayingArtworkDecoder.h"
#include "Features/NowPlaying/Artwork/NowPlayingArtworkPaletteExtractor.h"
#include "Foundation/MainThread.h"

namespace larkspire {

NowPlayingArtworkProcessor::NowPlayingArtworkProcessor(Delivery deliver, QObject* parent)
    : QObject(parent), deliver_(std::move(deliver))
{
}

NowPlayingArtwork NowPlayingArtworkProcessor::artworkOf(const QByteArray& data)
{
    NowPlayingArtwork artwork;
    artwork.image = NowPlayingArtworkDecoder::decoded(data);
    // Only shrinks: 3000 x 1500 becomes 768 x 384, and smaller artwork stays as it is. The palette
    // below then averages the reduced image.
    if (artwork.image.width() > displayPixels || artwork.image.height() > displayPixels) {
        artwork.image
            = artwork.image.scaled(displayPixels, displayPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    artwork.palette = NowPlayingArtworkPaletteExtractor::palette(artwork.image);
    return artwork;
}

void NowPlayingArtworkProcessor::process(const std::optional<QByteArray>& data)
{
    const quint64 request = latest_->fetch_add(1) + 1;
    const auto deliverIfLatest = [this, request](const NowPlayingArtwork& artwork) {
        // Checked again on delivery, since a newer request or cancel() may have come while the
        // worker was decoding.
        if (latest_->load() == request) {
            deliver_(artwork);
        }
    };
    if (!data || data->isEmpty()) {
        // Posted even though there is no work, so the delivery takes the same path as a decoded
        // one and obeys the same check.
        postToMainThread(this, [deliverIfLatest] { deliverIfLatest(NowPlayingArtwork {}); });
        return;
    }
    queue_.async([this, bytes = *data, request, latest = latest_, deliverIfLatest] {
        if (latest->load() != request) {
            return;
        }
        NowPlayingArtwork artwork = artworkOf(bytes);
        postToMainThread(this, [deliverIfLatest, artwork = std::move(artwork)] { deliverIfLatest(artwork); });
    });
}

} // namespace larkspire
