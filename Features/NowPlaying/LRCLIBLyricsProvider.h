#pragma once

// Timed lyrics from an LRCLIB service (the address is a setting): the exact
// lookup "/api/get" for title, artist, album and duration, then up to three
// searches "/api/search", whose answers are scored against the track. Found
// lyrics and "no lyrics" are kept per lookup key (at most cacheCapacity keys);
// failures are not kept.

#include "BoundedCache.h"
#include "LyricsHttpClient.h"
#include "TrackLyrics.h"

#include <QJsonObject>
#include <QUrlQuery>

namespace larkspire {

class LRCLIBLyricsProvider final : public LyricsProviding {
public:
    static constexpr qsizetype cacheCapacity = 256;

    // One record of the service; a key of another type than its own makes the record undecodable.
    struct Response {
        std::optional<QString> trackName;
        std::optional<QString> artistName;
        std::optional<QString> albumName;
        std::optional<double> duration;
        std::optional<bool> instrumental;
        std::optional<QString> plainLyrics;
        std::optional<QString> syncedLyrics;

        static std::optional<Response> decode(const QJsonObject& object);
    };

    LRCLIBLyricsProvider(QUrl address, LyricsHttpClient& client);

    void lyrics(const NowPlayingSnapshot& snapshot, Completion done) override;

    static int matchScore(const Response& response, const NowPlayingSnapshot& snapshot);
    static std::optional<Response> bestResponse(const QList<Response>& responses, const NowPlayingSnapshot& snapshot);
    static std::optional<TrackLyrics> makeTrackLyrics(const Response& response, const QString& trackKey);
    static QUrlQuery queryItems(const NowPlayingSnapshot& snapshot, bool includeAlbum, bool includeDuration);

private:
    enum class Outcome { found, missing };
    struct Entry {
        Outcome outcome = Outcome::missing;
        std::optional<TrackLyrics> lyrics;
    };

    QUrl endpoint(const QString& name, const QUrlQuery& query) const;
    void search(const NowPlayingSnapshot& snapshot, const QString& key, int attempt, Completion done);
    void store(const QString& key, const std::optional<TrackLyrics>& lyrics);

    QUrl address_;
    LyricsHttpClient& client_;
    BoundedCache<Entry> cache_ {cacheCapacity};
};

} // namespace larkspire
