/*
 * Runs i3lock as a child process and has xdotool wait for its window, which blocks the constructor
 * meanwhile.
 */
#include "Support/ScreenLocker.h"

#include "Support/EndsWithTheTest.h"

namespace larkspire::testing {

ScreenLocker::ScreenLocker()
{
    process_.setStandardOutputFile(QProcess::nullDevice());
    endWithTheTest(process_);
    // Without --nofork the locker would go on in a forked child, which terminate() does not reach.
    process_.start(QStringLiteral("i3lock"), {QStringLiteral("--nofork"), QStringLiteral("--color=000000")});
    QProcess search;
    search.start(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--classname"),
            QStringLiteral("^i3lock$")});
    if (process_.waitForStarted() && search.waitForFinished(10000)) {
        // The first line is the id taken; empty output converts to 0, meaning no window.
        window_ = search.readAllStandardOutput().trimmed().split('\n').value(0).toULongLong();
    }
}

ScreenLocker::~ScreenLocker()
{
    unlock();
}

void ScreenLocker::unlock()
{
    process_.terminate();
    process_.waitForFinished();
}

} // namespace larkspire::testing
