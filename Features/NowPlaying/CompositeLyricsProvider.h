#pragma once

// Asks its providers one after another: the first lyrics win; a provider
// without lyrics hands on to the next; a failure is remembered and reported
// only when no later provider has lyrics.

#include "TrackLyrics.h"

#include <QList>

namespace larkspire {

class CompositeLyricsProvider final : public LyricsProviding {
public:
    explicit CompositeLyricsProvider(QList<LyricsProviding*> providers) : providers_(std::move(providers)) { }

    void lyrics(const NowPlayingSnapshot& snapshot, Completion done) override;

private:
    void ask(qsizetype index, const NowPlayingSnapshot& snapshot, bool failed, Completion done);

    QList<LyricsProviding*> providers_;
};

} // namespace larkspire
