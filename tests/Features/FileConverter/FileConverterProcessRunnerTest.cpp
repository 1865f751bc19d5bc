/*
 * Runs real shell scripts and tools through FileConverterProcessRunner and checks how each run
 * ends: normally, or with a FileConverterError that tells a tool's failure, a system error and a
 * cancellation apart. runShell turns that error into an optional, so a test can look at its kind,
 * code and message. The tests that cancel a running tool start it on a second thread, learn its
 * process id from a file that the script writes, and cancel from the test's thread.
 */
#include "Features/FileConverter/Services/FileConverterProcessRunner.h"
#include "Features/FileConverter/Services/FileConverterError.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

// An empty result means success; an exception other than FileConverterError passes through.
// Without a cancellation from the caller, a local one that nobody cancels is used.
std::optional<FileConverterError> runShell(
    const QString& script, const std::optional<QString>& output = {}, FileConverterCancellation* cancellation = nullptr)
{
    FileConverterCancellation own;
    try {
        FileConverterProcessRunner::run(
            u"/bin/sh"_s, {u"-c"_s, script}, output, cancellation != nullptr ? *cancellation : own);
        return std::nullopt;
    } catch (const FileConverterError& error) {
        return error;
    }
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(FileConverterProcessRunnerTest, ANonZeroExitFailsWithTheStatusAndTheToolsTrimmedOutput)
{
    struct Row {
        const char* script;
        int code;
        QString message;
    };
    // Output that is blank after trimming, and output that is not valid UTF-8 such as the octal
    // bytes 377 376, both give the silent message. With no output file, standard output counts for
    // the message as well.
    const std::vector<Row> rows {
        {"echo 'no such codec' >&2; exit 1", 1, u"no such codec"_s},
        {"exit 2", 2, FileConverterProcessRunner::silentFailureMessage},
        {"printf '  \\n\\t ' >&2; exit 3", 3, FileConverterProcessRunner::silentFailureMessage},
        {"printf '\\377\\376 broken' >&2; exit 4", 4, FileConverterProcessRunner::silentFailureMessage},
        {"echo from standard output; exit 5", 5, u"from standard output"_s},
    };
    for (const Row& row : rows) {
        const std::optional<FileConverterError> error = runShell(QLatin1String(row.script));
        ASSERT_TRUE(error) << row.script;
        EXPECT_EQ(error->kind(), FileConverterError::Kind::converter);
        EXPECT_EQ(error->code(), row.code) << row.script;
        EXPECT_EQ(error->message(), row.message) << row.script;
    }
    EXPECT_FALSE(runShell(u"echo warning >&2; exit 0"_s));
}

TEST(FileConverterProcessRunnerTest, StandardOutputGoesIntoTheFileAndOnlyStandardErrorIntoTheMessage)
{
    testing::TemporaryFolder folder;
    const QString output = folder.file(u"out.gz"_s);
    // The older content is longer than the new, so bytes left over from it would show if the file
    // were not emptied first.
    testing::writeFile(output, "an older and much longer file");
    EXPECT_FALSE(runShell(u"printf 'data'; echo note >&2"_s, output));
    EXPECT_EQ(contents(output), "data");
    const std::optional<FileConverterError> error = runShell(u"printf 'data'; echo bad >&2; exit 1"_s, output);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), u"bad"_s);
    EXPECT_TRUE(runShell(u"true"_s, folder.file(u"missing/out"_s)).has_value());
}

TEST(FileConverterProcessRunnerTest, TheToolSeesOnlyThePath)
{
    testing::TemporaryFolder folder;
    const QString output = folder.file(u"environment"_s);
    // Set in the test's own process, this variable would show up if the tool inherited the
    // environment. env without arguments prints all it was given, so the exact comparison rules
    // out other variables too.
    qputenv("LARKSPIRE_SECRET_FOR_TEST", "x");
    FileConverterCancellation cancellation;
    FileConverterProcessRunner::run(u"/usr/bin/env"_s, {}, output, cancellation);
    qunsetenv("LARKSPIRE_SECRET_FOR_TEST");
    EXPECT_EQ(contents(output), "PATH=/usr/bin:/bin:/usr/sbin:/sbin\n");
}

TEST(FileConverterProcessRunnerTest, KeepsTheLastPartOfEndlessOutput)
{
    // The 20000 lines come to about 269 KB. The kept tail has to include the last line and no
    // longer the first, and the newline after the word last is trimmed.
    const std::optional<FileConverterError> error = runShell(
        u"i=0; while [ $i -lt 20000 ]; do echo \"warning $i\" >&2; i=$((i+1)); done; echo last >&2; exit 1"_s);
    ASSERT_TRUE(error);
    EXPECT_LE(error->message().size(), FileConverterProcessRunner::keptOutputBytes);
    EXPECT_TRUE(error->message().endsWith(u"warning 19999\nlast"_s));
    EXPECT_FALSE(error->message().contains(u"warning 0\n"_s));
}

TEST(FileConverterProcessRunnerTest, CancellingStopsTheRunningToolAndEndsWithTheCancellation)
{
    testing::TemporaryFolder folder;
    const QString pidFile = folder.file(u"pid"_s);
    FileConverterCancellation cancellation;
    // run blocks until the tool ends, so it needs a thread of its own. exec makes sleep take over
    // the shell's process, and with it the id that echo $$ wrote.
    auto run = std::async(std::launch::async, [&] {
        // Would succeed in 30 s.
        return runShell(u"echo $$ > '%1'; exec sleep 30"_s.arg(pidFile), std::nullopt, &cancellation);
    });
    for (int i = 0; i < 200 && contents(pidFile).trimmed().isEmpty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto started = std::chrono::steady_clock::now();
    cancellation.cancel();
    const std::optional<FileConverterError> error = run.get();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isCancellation());
    // An ended process keeps its /proc entry until its parent has waited for it, so a missing
    // entry shows that the tool was stopped and reaped.
    EXPECT_FALSE(QDir(u"/proc/"_s + QString::fromLatin1(contents(pidFile).trimmed())).exists());
}

TEST(FileConverterProcessRunnerTest, AToolThatIgnoresTheCancellationIsKilledAfterTheGracePeriod)
{
    testing::TemporaryFolder folder;
    const QString pidFile = folder.file(u"pid"_s);
    FileConverterCancellation cancellation;
    auto run = std::async(std::launch::async, [&] {
        // The trap is set before the id is written, so once the file holds an id, the script
        // already ignores SIGTERM.
        return runShell(
            u"trap '' TERM; echo $$ > '%1'; while :; do sleep 0.1; done"_s.arg(pidFile), std::nullopt, &cancellation);
    });
    // Cancelled once the tool runs and ignores the termination: a cancellation before the start runs nothing.
    const auto toolPid = [&pidFile] { return QFile::exists(pidFile) ? contents(pidFile).trimmed() : QByteArray(); };
    for (int i = 0; i < 3000 && toolPid().isEmpty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const QByteArray pid = toolPid();
    ASSERT_FALSE(pid.isEmpty());
    cancellation.cancel();
    ASSERT_EQ(run.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the tool was never killed";
    const std::optional<FileConverterError> error = run.get();
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isCancellation());
    EXPECT_FALSE(QDir(u"/proc/"_s + QString::fromLatin1(pid)).exists());
}

TEST(FileConverterProcessRunnerTest, ACancellationBeforeTheStartRunsNothing)
{
    testing::TemporaryFolder folder;
    FileConverterCancellation cancellation;
    // Cancelled before run is called, so touch must not get to leave its file.
    cancellation.cancel();
    const std::optional<FileConverterError> error
        = runShell(u"touch '%1'"_s.arg(folder.file(u"ran"_s)), std::nullopt, &cancellation);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isCancellation());
    EXPECT_FALSE(QFile::exists(folder.file(u"ran"_s)));
}

TEST(FileConverterProcessRunnerTest, AToolThatCannotStartFailsWithTheSystemsError)
{
    FileConverterCancellation cancellation;
    try {
        FileConverterProcessRunner::run(u"/usr/bin/no-such-converter"_s, {}, std::nullopt, cancellation);
        ADD_FAILURE() << "a missing tool ran";
    } catch (const FileConverterError& error) {
        // A failed start is told apart from a failed tool by its kind: the code is then an errno
        // value, not an exit status.
        EXPECT_EQ(error.kind(), FileConverterError::Kind::system);
        EXPECT_EQ(error.code(), ENOENT);
    }
}

} // namespace
} // namespace larkspire
