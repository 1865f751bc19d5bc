#pragma once

// Talks to a few player applications directly, past the adapter: sends them
// seek, favourite, play and pause, and reads their own playback and favourite
// state. send() answers at once whether the command was taken (the work goes
// on by itself and its outcome is not reported); the readings answer once,
// on the main thread, with none when the application is not one of those,
// not running, or gives no usable reply. A closed application is never
// started. Main thread only.

#include "NowPlayingApplicationPlaybackState.h"
#include "NowPlayingCommand.h"
#include "NowPlayingPlaybackSource.h"

#include <functional>
#include <optional>

namespace larkspire {

class NowPlayingApplicationBridging {
public:
    using StateHandler = std::function<void(const std::optional<NowPlayingApplicationPlaybackState>&)>;
    using FavoriteHandler = std::function<void(std::optional<bool>)>;

    virtual ~NowPlayingApplicationBridging() = default;
    virtual bool send(const NowPlayingCommand& command, const std::optional<NowPlayingPlaybackSource>& source) = 0;
    virtual void playbackState(const std::optional<NowPlayingPlaybackSource>& source, StateHandler done) = 0;
    virtual void favoriteState(const std::optional<NowPlayingPlaybackSource>& source, FavoriteHandler done) = 0;

protected:
    NowPlayingApplicationBridging() = default;
    NowPlayingApplicationBridging(const NowPlayingApplicationBridging&) = default;
    NowPlayingApplicationBridging& operator=(const NowPlayingApplicationBridging&) = default;
};

} // namespace larkspire
