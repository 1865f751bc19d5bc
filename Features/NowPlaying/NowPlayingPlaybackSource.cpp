/*
 * Picks the one identifier that stands for the playing application and decides from it whether a
 * favourite can be set.
 */
#include "NowPlayingPlaybackSource.h"

namespace larkspire {

std::optional<QString> NowPlayingPlaybackSource::preferredBundleIdentifier() const
{
    for (const std::optional<QString>& candidate : {parentBundleIdentifier, bundleIdentifier}) {
        if (candidate) {
            const QString trimmed = candidate->trimmed();
            if (!trimmed.isEmpty()) {
                return trimmed;
            }
        }
    }
    return std::nullopt;
}

bool NowPlayingPlaybackSource::supportsFavoriteCommand() const
{
    const std::optional<QString> identifier = preferredBundleIdentifier();
    // The match is exact and case-sensitive, and a non-blank parent identifier hides the
    // application's own one here.
    return identifier
        && (*identifier == NowPlayingApplications::appleMusic || *identifier == NowPlayingApplications::youtubeMusic);
}

} // namespace larkspire
