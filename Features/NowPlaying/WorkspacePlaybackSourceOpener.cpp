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
    const std::optional<QString> identifier = source.preferredBundleIdentifier();
    if (identifier && activator_.openOrActivate(desktopFileId(*identifier))) {
        return;
    }
    if (source.processIdentifier) {
        windows_.activateWindowOf(*source.processIdentifier);
    }
}

} // namespace larkspire
