#pragma once

// Opens the playing application by its desktop-file id, the source's
// preferred identifier as the adapter took it from the player's desktop
// entry ("com.spotify.client" is Spotify's "spotify", the YouTube Music
// client's identifier its "youtube-music"). When no identifier opens, a
// window of the source's process is brought forward. Keeps no state.

#include "PlaybackSourceOpening.h"

#include "Platform/ApplicationActivator.h"
#include "Platform/ProcessWindowActivator.h"

namespace larkspire {

class WorkspacePlaybackSourceOpener final : public PlaybackSourceOpening {
public:
    WorkspacePlaybackSourceOpener(ApplicationActivator& activator, ProcessWindowActivator& windows)
        : activator_(activator), windows_(windows)
    {
    }

    void open(const NowPlayingPlaybackSource& source) override;
    // The desktop-file id of a bundle identifier.
    static QString desktopFileId(const QString& bundleIdentifier);

private:
    ApplicationActivator& activator_;
    ProcessWindowActivator& windows_;
};

} // namespace larkspire
