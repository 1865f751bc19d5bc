#pragma once

// Opens the playing application by its desktop-file id, the source's
// preferred identifier as the adapter took it from the player's desktop
// entry ("com.spotify.client" is Spotify's "spotify", the YouTube Music
// client's identifier its "youtube-music"). The desktop offers nothing to
// bring an application forward by its process id alone, so a source without
// an identifier that opens is left as it is. Keeps no state.

#include "PlaybackSourceOpening.h"

#include "Platform/ApplicationActivator.h"

namespace larkspire {

class WorkspacePlaybackSourceOpener final : public PlaybackSourceOpening {
public:
    explicit WorkspacePlaybackSourceOpener(ApplicationActivator& activator) : activator_(activator) { }

    void open(const NowPlayingPlaybackSource& source) override;
    // The desktop-file id of a bundle identifier.
    static QString desktopFileId(const QString& bundleIdentifier);

private:
    ApplicationActivator& activator_;
};

} // namespace larkspire
