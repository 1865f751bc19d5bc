#include "WorkspacePlaybackSourceOpener.h"

namespace larkspire {

QString WorkspacePlaybackSourceOpener::desktopFileId(const QString& bundleIdentifier)
{
    if (bundleIdentifier == NowPlayingApplications::spotify) {
        return QStringLiteral("spotify");
    }
    if (bundleIdentifier == NowPlayingApplications::youtubeMusic) {
        return QStringLiteral("youtube-music");
    }
    return bundleIdentifier;
}

void WorkspacePlaybackSourceOpener::open(const NowPlayingPlaybackSource& source)
{
    if (const std::optional<QString> identifier = source.preferredBundleIdentifier()) {
        activator_.openOrActivate(desktopFileId(*identifier));
    }
}

} // namespace larkspire
