/*
 * Checks how the application restarts itself. The relauncher is given two callables, one to start
 * a program and one to quit, and the fakes here record the calls, so no process is started or
 * ended. Quitting may only follow a successful start. The choice of the executable's path is
 * tested apart, on plain strings and a temporary file.
 */
#include "Platform/Linux/AppRelauncher.h"

#include "Support/TemporaryFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(AppRelauncherTest, RestartsOurExecutableWithTheWholeEnvironmentThenQuits)
{
    // Put into our own environment so that finding it in the new one shows that variables are
    // passed on.
    qputenv("LARKSPIRE_RELAUNCH_TEST_MARK", "kept");
    QString startedProgram;
    QProcessEnvironment startedEnvironment;
    bool quit = false;
    AppRelauncher relauncher(
        [&](const QString& program, const QStringList&, const QProcessEnvironment& environment) {
            startedProgram = program;
            startedEnvironment = environment;
            return true;
        },
        [&] { quit = true; });
    EXPECT_TRUE(relauncher.restartApp());
    EXPECT_TRUE(quit);
    EXPECT_FALSE(startedProgram.isEmpty());
    EXPECT_EQ(startedEnvironment.value(QStringLiteral("LARKSPIRE_RELAUNCH_TEST_MARK")), QStringLiteral("kept"));
    EXPECT_EQ(startedEnvironment.value(QStringLiteral("PATH")), qEnvironmentVariable("PATH"));
    EXPECT_EQ(startedEnvironment.value(QString::fromLatin1(AppRelauncher::awaitLockVariable)), QStringLiteral("1"));
}

TEST(AppRelauncherTest, KeepsRunningWhenTheNewProcessCannotStart)
{
    bool quit = false;
    AppRelauncher relauncher(
        [](const QString&, const QStringList&, const QProcessEnvironment&) { return false; }, [&] { quit = true; });
    // Quitting after a failed start would leave the user with no running application.
    EXPECT_FALSE(relauncher.restartApp());
    EXPECT_FALSE(quit);
}

TEST(AppRelauncherTest, UsesTheInstalledFileWhenTheRunningOneWasReplaced)
{
    testing::TemporaryFolder folder;
    // The space in the name shows that only the " (deleted)" ending is cut, not everything after
    // the first space.
    const QString installed = folder.file(QStringLiteral("larkspire bin"));
    QFile file(installed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    file.close();
    const QString fallback = QStringLiteral("/fallback/larkspire");
    // Linux adds " (deleted)" to the path of a running executable whose file was removed or
    // replaced. The path without it is used if a file is there again, otherwise the fallback.
    EXPECT_EQ(AppRelauncher::executablePath(installed + QStringLiteral(" (deleted)"), fallback), installed);
    EXPECT_EQ(
        AppRelauncher::executablePath(folder.file(QStringLiteral("gone")) + QStringLiteral(" (deleted)"), fallback),
        fallback);
    EXPECT_EQ(AppRelauncher::executablePath(installed, fallback), installed);
    EXPECT_EQ(AppRelauncher::executablePath(QString(), fallback), fallback);
}

} // namespace
} // namespace larkspire
