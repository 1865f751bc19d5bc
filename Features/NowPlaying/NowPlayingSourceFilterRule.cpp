/*
 * Turns the filter into a list of accepted bundle identifiers and looks for the source's
 * identifiers in it.
 */
#include "NowPlayingSourceFilterRule.h"

#include <QStringList>

namespace larkspire {

bool sourceFilterAllows(NowPlayingSourceFilter filter, const std::optional<NowPlayingPlaybackSource>& source)
{
    if (filter == NowPlayingSourceFilter::any) {
        return true;
    }
    // A missing source has no identifier to compare, so a filter for one application rejects it.
    if (!source) {
        return false;
    }
    QStringList allowed;
    switch (filter) {
    case NowPlayingSourceFilter::appleMusic:
        allowed = {NowPlayingApplications::appleMusic, QStringLiteral("com.apple.iTunes")};
        break;
    case NowPlayingSourceFilter::spotify:
        allowed = {NowPlayingApplications::spotify};
        break;
    case NowPlayingSourceFilter::youtubeMusic:
        allowed = {NowPlayingApplications::youtubeMusic};
        break;
    case NowPlayingSourceFilter::any:
        break;
    }
    for (const std::optional<QString>& candidate : {source->parentBundleIdentifier, source->bundleIdentifier}) {
        // Surrounding spaces are ignored, so " com.apple.iTunes " matches, while a blank
        // identifier is skipped.
        if (candidate && !candidate->trimmed().isEmpty() && allowed.contains(candidate->trimmed())) {
            return true;
        }
    }
    return false;
}

} // namespace larkspire
