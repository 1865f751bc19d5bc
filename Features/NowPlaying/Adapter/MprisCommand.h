#pragma once

// The adapter's command mode: one command for the player named by
// "--player=<MPRIS bus name>", as the service words it ("send" 0 play,
// 1 pause, 2 play/pause, 4 next, 5 previous; "seek" microseconds; "shuffle"
// 1 off, 3 on; "repeat" 1 off, 2 track, 3 all), carried out over MPRIS with
// GDBus. The exit status tells the outcome: 0 done, 1 not done (the player
// has gone, an error or no answer in time), 2 words it does not know.
//
//   larkspire-mpris-adapter send 4 --player=org.mpris.MediaPlayer2.mpv

#include <gio/gio.h>

#include <optional>
#include <string>
#include <vector>

namespace larkspire::adapter {

struct MprisCommand {
    static constexpr int done = 0;
    static constexpr int failed = 1;
    static constexpr int usageError = 2;
    static constexpr int callTimeoutMs = 1200;

    enum class Action { play, pause, playPause, next, previous, seek, shuffle, repeat };

    Action action = Action::play;
    // seek: microseconds; shuffle: on; repeat: 1 off, 2 track, 3 all.
    long long value = 0;
    // A well-known name under org.mpris.MediaPlayer2.
    std::string player;

    // None when the words are not a command for an MPRIS player.
    static std::optional<MprisCommand> parse(const std::vector<std::string>& words);
    int run(GDBusConnection* bus) const;
};

} // namespace larkspire::adapter
