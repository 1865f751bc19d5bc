#pragma once

// The adapter's command mode: one command for the player now playing, as the
// service words it ("send" 0 play, 1 pause, 2 play/pause, 4 next, 5 previous;
// "seek" microseconds; "shuffle" 1 off, 3 on; "repeat" 1 off, 2 track, 3 all),
// carried out over MPRIS. The exit status tells the outcome: 0 done, 1 not
// done (no player, an error or no answer in time), 2 a command it does not know.

#include "MprisPlayerDirectory.h"

#include <QDBusMessage>
#include <QStringList>

#include <optional>

namespace larkspire::adapter {

class MprisCommand {
public:
    static constexpr int usageError = 2;

    // The call the command makes of a player with the given metadata; none
    // when the words are not a command.
    static std::optional<QDBusMessage> message(const QStringList& words, const MprisPlayer& player);
    static bool isCommand(const QStringList& words);

    // Runs it once the directory is ready; ends the program with its status.
    static void run(const QStringList& words, MprisPlayerDirectory& directory);
};

} // namespace larkspire::adapter
