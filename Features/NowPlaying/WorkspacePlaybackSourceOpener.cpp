/*
 * Tries the source's process first and its preferred identifier second; a source with neither a
 * running process nor an identifier leaves everything as it is.
 */
#include "WorkspacePlaybackSourceOpener.h"

#include <cerrno>
#include <csignal>
#include <limits>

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

// Ids of zero or below are refused because kill() would address process groups, and larger ones
// than pid_t holds because the cast would change them. errno is read only after kill() has failed.
bool WorkspacePlaybackSourceOpener::isProcessRunning(qint64 processId)
{
    // Signal 0 only asks; a process of another user answers EPERM.
    return processId > 0 && processId <= std::numeric_limits<pid_t>::max()
        && (::kill(pid_t(processId), 0) == 0 || errno == EPERM);
}

void WorkspacePlaybackSourceOpener::open(const NowPlayingPlaybackSource& source)
{
    // A missing process id becomes 0, which fails the test below and leads to the identifier.
    const qint64 process = source.processIdentifier.value_or(0);
    if (process > 0 && isRunning_(process)) {
        windows_.activateWindowOf(process);
        return;
    }
    if (const std::optional<QString> identifier = source.preferredBundleIdentifier()) {
        activator_.openOrActivate(desktopFileId(*identifier));
    }
}

} // namespace larkspire
