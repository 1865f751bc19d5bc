#pragma once

// Turns artwork data into its image and palette on a worker thread
// ("com.larkspire.nowplaying.artwork") and hands both back together on the
// main thread, on a later turn. The image is made no larger than
// displayPixels on its longer side there too, so no view scales a large
// cover on the main thread. Only the latest request is answered: a result
// for artwork that has been replaced since, or cancelled, is dropped, and a
// request still waiting when a newer one comes is not decoded at all.
//
//   NowPlayingArtworkProcessor artwork([this](const NowPlayingArtwork& a) { apply(a); });
//   artwork.process(snapshot.artworkData);
//
// Data that does not decode, and no data, give no image and the fallback palette.

#include "Features/NowPlaying/Artwork/NowPlayingArtwork.h"
#include "Foundation/SerialQueue.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class NowPlayingArtworkProcessor : public QObject {
    Q_OBJECT
public:
    using Delivery = std::function<void(const NowPlayingArtwork&)>;

    // Beyond the largest tile (224 points) at three pixels a point.
    static constexpr int displayPixels = 768;

    explicit NowPlayingArtworkProcessor(Delivery deliver, QObject* parent = nullptr);

    void process(const std::optional<QByteArray>& data);
    // Drops what was asked so far.
    void cancel() { latest_->fetch_add(1); }
    // The work of one request, on the calling thread.
    static NowPlayingArtwork artworkOf(const QByteArray& data);

    // Blocks until the worker has finished what was asked so far (tests).
    void waitUntilIdle() { queue_.waitUntilIdle(); }

private:
    Delivery deliver_;
    // Written on the main thread, read by the worker to skip stale requests.
    std::shared_ptr<std::atomic<quint64>> latest_ = std::make_shared<std::atomic<quint64>>(0);
    SerialQueue queue_ {QStringLiteral("com.larkspire.nowplaying.artwork")};
};

} // namespace larkspire
