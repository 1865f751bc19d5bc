#pragma once

// Plain lyrics from a lyrics.ovh-style service (the address is a setting):
// GET "/v1/<artist>/<title>", each name encoded as one path segment ("/"
// included; "." and ".." are refused). A refused answer or one that does not
// decode means no lyrics; only a failed transfer is a failure. Found lyrics
// are kept per lookup key (at most cacheCapacity keys).

#include "BoundedCache.h"
#include "LyricsHttpClient.h"
#include "TrackLyrics.h"

namespace larkspire {

class OvhLyricsProvider final : public LyricsProviding {
public:
    static constexpr qsizetype cacheCapacity = 256;

    OvhLyricsProvider(QUrl address, LyricsHttpClient& client);

    void lyrics(const NowPlayingSnapshot& snapshot, Completion done) override;
    // None when the trimmed artist or title is empty, "." or "..".
    std::optional<QUrl> makeURL(const NowPlayingSnapshot& snapshot) const;

private:
    QUrl address_;
    LyricsHttpClient& client_;
    BoundedCache<TrackLyrics> cache_ {cacheCapacity};
};

} // namespace larkspire
