#pragma once

// Marks of the steps of start-up, for bench/startup.sh's breakdown: each is
// logged under "larkspire.app.startup" at info level, shown only where the
// logging rules ask for it (QT_LOGGING_RULES="larkspire.app.startup.info=true"),
// as "start-up <microseconds since the epoch> <step>", a wall-clock time the
// script sets against the time it started the program. Qt reads the rules
// with the application object: marks made before it are kept and logged
// with the first mark made after it.

namespace larkspire {

class StartUpTimeline {
public:
    StartUpTimeline() = delete;

    // `step` is a literal: it is kept as it is until logged.
    static void mark(const char* step);
};

} // namespace larkspire
