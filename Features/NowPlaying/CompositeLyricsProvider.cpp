/*
 * Walks the provider list by recursion: each answer without lyrics calls ask() for the next index,
 * carrying the failure flag along. Past the end, `done` gets no lyrics and that flag, also for an
 * empty list.
 */
#include "CompositeLyricsProvider.h"

namespace larkspire {

void CompositeLyricsProvider::lyrics(const NowPlayingSnapshot& snapshot, Completion done)
{
    ask(0, snapshot, false, std::move(done));
}

void CompositeLyricsProvider::ask(qsizetype index, const NowPlayingSnapshot& snapshot, bool failed, Completion done)
{
    if (index >= providers_.size()) {
        done({std::nullopt, failed});
        return;
    }
    providers_[index]->lyrics(snapshot, [this, index, snapshot, failed, done](const Answer& answer) {
        if (answer.lyrics) {
            done(answer);
            return;
        }
        ask(index + 1, snapshot, failed || answer.failed, done);
    });
}

} // namespace larkspire
