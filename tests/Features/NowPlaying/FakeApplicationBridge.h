#pragma once

// An application bridge the test drives: it takes the commands it is told to
// take and keeps the readings asked for until the test answers them.

#include "Features/NowPlaying/NowPlayingApplicationBridging.h"

#include <vector>

namespace larkspire::testing {

class FakeApplicationBridge final : public NowPlayingApplicationBridging {
public:
    bool send(const NowPlayingCommand& command, const std::optional<NowPlayingPlaybackSource>& source) override
    {
        sent.push_back(command);
        sources.push_back(source);
        return takesCommands;
    }
    void playbackState(const std::optional<NowPlayingPlaybackSource>&, StateHandler done) override
    {
        stateReadings.push_back(std::move(done));
    }
    void favoriteState(const std::optional<NowPlayingPlaybackSource>&, FavoriteHandler done) override
    {
        favoriteReadings.push_back(std::move(done));
    }

    bool takesCommands = true;
    std::vector<NowPlayingCommand> sent;
    std::vector<std::optional<NowPlayingPlaybackSource>> sources;
    std::vector<StateHandler> stateReadings;
    std::vector<FavoriteHandler> favoriteReadings;
};

} // namespace larkspire::testing
