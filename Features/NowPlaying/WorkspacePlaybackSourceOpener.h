#pragma once

// Brings the playing application forward. While the source's process runs,
// that is a window of the process, or nothing when it shows none: opening
// its desktop entry would start a second copy. Otherwise the application is
// opened by its desktop-file id, the source's preferred identifier as the
// adapter took it from the player's desktop entry ("com.spotify.client" is
// Spotify's "spotify", the YouTube Music client's identifier its
// "youtube-music"). Keeps no state.

#include "PlaybackSourceOpening.h"

#include "Platform/ApplicationActivator.h"
#include "Platform/ProcessWindowActivator.h"

#include <functional>

namespace larkspire {

class WorkspacePlaybackSourceOpener final : public PlaybackSourceOpening {
public:
    // Whether a process of that id runs.
    using ProcessRunning = std::function<bool(qint64 processId)>;

    WorkspacePlaybackSourceOpener(
        ApplicationActivator& activator, ProcessWindowActivator& windows, ProcessRunning isRunning = isProcessRunning)
        : activator_(activator), windows_(windows), isRunning_(std::move(isRunning))
    {
    }

    void open(const NowPlayingPlaybackSource& source) override;
    // The desktop-file id of a bundle identifier.
    static QString desktopFileId(const QString& bundleIdentifier);
    static bool isProcessRunning(qint64 processId);

private:
    ApplicationActivator& activator_;
    ProcessWindowActivator& windows_;
    ProcessRunning isRunning_;
};

} // namespace larkspire
