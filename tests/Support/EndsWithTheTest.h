#pragma once

// A helper program a test starts (a daemon, a mock service, a player) ends
// with the test, even one that crashes: left behind, it would hold the test's
// output open, and the test runner waits on that until its time limit.

#include <QProcess>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace larkspire::testing {

// Call before `process` starts; the signal comes when the test process ends.
inline void endWithTheTest(QProcess& process)
{
    const pid_t test = ::getpid();
    process.setChildProcessModifier([test] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The test may have ended before the signal was asked for.
        if (::getppid() != test) {
            ::_exit(1);
        }
    });
}

} // namespace larkspire::testing
