#pragma once

// One microphone write on a sound-server connection of its own, waited for:
// the mute flag of the source named `sourceName` cleared, or, given `level`
// (0…1), every channel of it set to that level. The connection ends once the
// server has taken the write, or after `timeoutMs`. For a write that must land
// while the program's own connection is closed (a monitor stopping, the
// program quitting), when no event loop runs to carry an asynchronous one.

#include <QByteArray>

#include <optional>

namespace larkspire {

// True once the server confirmed the write.
bool writeSourceAndWait(const QByteArray& sourceName, std::optional<double> level, int timeoutMs);

} // namespace larkspire
