#pragma once

// Watches Qt while it loads its platform plugin. When no plugin can start
// (the one asked for is missing or fails), Qt ends the process with an abort
// and a screenful of advice; under the guard the program prints one line
// naming the platform and ends with exit code 2 instead. The plugin loader's
// own warnings are held back meanwhile and passed on when Qt starts after all.

#include <QtMessageHandler>

namespace larkspire {

class PlatformStartGuard {
public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler previous_;
};

} // namespace larkspire
