#pragma once

// The player applications the program drives directly. Spotify through its
// own MPRIS player (play, pause and seek; no favourites), the desktop
// YouTube Music client through its local HTTP interface (play, pause, seek
// and its like), Music through application scripting. The desktop has no
// application scripting: while the runner is unavailable Music's commands
// are declined (they take the adapter's road) and its readings are none. An
// application that does not run is sent nothing. Main thread only.

#include "NowPlayingApplicationBridging.h"

#include "Platform/NowPlayingAppleScriptRunner.h"
#include "Platform/PlayerApplicationRemote.h"

namespace larkspire {

class Scheduler;
class YouTubeMusicRemoteClient;

class NowPlayingApplicationBridge final : public NowPlayingApplicationBridging {
public:
    struct Dependencies {
        Scheduler& scheduler;
        NowPlayingAppleScriptRunner& scripts;
        PlayerApplicationRemote& spotify;
        // Tells whether the YouTube Music client runs.
        PlayerApplicationRemote& youtubeMusicPlayer;
        YouTubeMusicRemoteClient& youtubeMusic;
    };

    explicit NowPlayingApplicationBridge(Dependencies dependencies) : dependencies_(dependencies) { }

    bool send(const NowPlayingCommand& command, const std::optional<NowPlayingPlaybackSource>& source) override;
    void playbackState(const std::optional<NowPlayingPlaybackSource>& source, StateHandler done) override;
    void favoriteState(const std::optional<NowPlayingPlaybackSource>& source, FavoriteHandler done) override;

    // A Spotify reading as the application's playback state.
    static NowPlayingApplicationPlaybackState spotifyState(const PlayerApplicationRemote::Reading& reading, double now);
    // Music's statement for a command (inside its "tell" block); none for a command it has no form for.
    static std::optional<QString> appleMusicCommandBody(const NowPlayingCommand& command);
    static QString wrappedForMusic(const QString& body);
    // Music's eight reply items as its state; none for fewer items.
    static std::optional<NowPlayingApplicationPlaybackState> appleMusicState(const QVariant& reply, double now);

private:
    enum class Application { appleMusic, spotify, youtubeMusic };

    static std::optional<Application> application(const std::optional<NowPlayingPlaybackSource>& source);
    bool sendSpotify(const NowPlayingCommand& command);

    Dependencies dependencies_;
};

} // namespace larkspire
