// The session's request to end (SIGTERM, as at logout) reaches the real
// program: it quits as by its Quit while its main thread answers, and it ends
// within a few seconds when the main thread never answers.

#include "RunningProgram.h"

#include "Support/TestDisplay.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/ptrace.h>
#include <sys/wait.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// Holds the process's main thread alone where it is, as a lock that is never
// given back would: its other threads run on. Released when the process ends.
bool stopMainThreadOf(qint64 pid)
{
    const auto thread = pid_t(pid);
    if (::ptrace(PTRACE_SEIZE, thread, nullptr, nullptr) != 0
        || ::ptrace(PTRACE_INTERRUPT, thread, nullptr, nullptr) != 0) {
        return false;
    }
    // Only the stop is taken here: the end is the program's parent's to see.
    int status = 0;
    return ::waitpid(thread, &status, __WALL) == thread && WIFSTOPPED(status);
}

// The program once its start-up is over: its features started after the first frame.
bool waitUntilStarted(testing::RunningProgram& program)
{
    return TestDisplay::waitUntil(
               [&] { return !program.isRunning() || program.output().contains(" feature monitors started"); }, 60000)
        && program.isRunning();
}

class TerminationSignalDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        // The start-up steps tell when it is over; the signals' handling is set up before.
        qputenv("QT_LOGGING_RULES", "larkspire.app.startup.info=true");
    }
    void TearDown() override { qunsetenv("QT_LOGGING_RULES"); }
};

TEST_F(TerminationSignalDisplayTest, AnsweringMainThreadQuitsAsByQuit)
{
    testing::RunningProgram program;
    ASSERT_TRUE(waitUntilStarted(program)) << program.ending().toStdString();
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    // With status 0: the quit ran to its end, not the deadline.
    EXPECT_TRUE(program.waitUntilEndedWell(20000)) << program.ending().toStdString();
}

TEST_F(TerminationSignalDisplayTest, MainThreadThatNeverAnswersStillEndsWithinFiveSeconds)
{
    testing::RunningProgram program;
    ASSERT_TRUE(waitUntilStarted(program)) << program.ending().toStdString();
    ASSERT_TRUE(stopMainThreadOf(program.processId())) << "the main thread cannot be held: " << std::strerror(errno);

    QElapsedTimer sinceSignal;
    sinceSignal.start();
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    // Five seconds, and one more for a loaded machine to run the ending.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !program.isRunning(); }, 30000))
        << "the program did not end while its main thread was held";
    EXPECT_LE(sinceSignal.elapsed(), 6000);
    EXPECT_TRUE(program.output().contains("did not end")) << program.ending().toStdString();
}

} // namespace
} // namespace larkspire
