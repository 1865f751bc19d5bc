/*
 * Checks who gets the single-instance lock and where its file lives. Two lock objects in one
 * process stand in for two running programs, since they exclude each other just the same. Further
 * tests plant what an earlier run may have left at the path, from a dead process's file to a
 * symbolic link, and expect a takeover. The last one tests the choice of the default folder.
 */
#include "Platform/Linux/SingleInstanceLock.h"
#include "Support/TestFiles.h"

#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace larkspire {
namespace {

using larkspire::testing::writeFile;

TEST(SingleInstanceLockTest, OnlyOneHolderUntilItGoesAway)
{
    testing::TemporaryFolder folder;
    const QString path = folder.file(QStringLiteral("instance.lock"));
    // Held by pointer so that the test can end the first holder while the second lives on.
    auto first = std::make_unique<SingleInstanceLock>(path);
    ASSERT_TRUE(first->tryAcquire());
    SingleInstanceLock second(path);
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());
    first.reset();
    // The same object tries again: a failed attempt does not spoil it for later.
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstanceLockTest, TakesOverALockLeftByADeadProcess)
{
    testing::TemporaryFolder folder;
    const QString path = folder.file(QStringLiteral("instance.lock"));
    // The pid is 2147483646, which still fits a signed 32-bit number but lies far above Linux's
    // highest pid, 4194304.
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // pid, application name, host name: a pid that cannot be running.
    stale.write("2147483646\nlarkspire\n\n");
    // Closing writes out the buffered text, so the lock finds the whole file.
    stale.close();
    SingleInstanceLock lock(path);
    EXPECT_TRUE(lock.tryAcquire());
}

struct LeftOverLock {
    // Shown in failure messages only, so it may hold spaces; the tests themselves are numbered.
    const char* name;
    // Puts the leftover at path; elsewhere is the target for the cases that plant a link.
    std::function<void(const QString& path, const QString& elsewhere)> plant;
};

class SingleInstanceLockLeftOverTest : public ::testing::TestWithParam<LeftOverLock> { };

TEST_P(SingleInstanceLockLeftOverTest, IsTakenOverWithoutTouchingWhatALinkNames)
{
    testing::TemporaryFolder folder;
    const QString path = folder.file(QStringLiteral("instance.lock"));
    const QString elsewhere = folder.file(QStringLiteral("someone-elses-file"));
    GetParam().plant(path, elsewhere);
    SingleInstanceLock lock(path);
    EXPECT_TRUE(lock.tryAcquire()) << GetParam().name;
    SingleInstanceLock second(path);
    EXPECT_FALSE(second.tryAcquire()) << GetParam().name;
    // The link itself must have given way to a real lock file.
    EXPECT_FALSE(QFileInfo(path).isSymLink()) << GetParam().name;
    // Also guards the dangling link: a lock file made through it would appear here, without the
    // text "keep".
    if (QFile::exists(elsewhere)) {
        QFile file(elsewhere);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("keep")) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SingleInstanceLockLeftOverTest,
    ::testing::Values(LeftOverLock {"empty", [](const QString& path, const QString&) { writeFile(path, {}); }},
        LeftOverLock {"garbage", [](const QString& path, const QString&) { writeFile(path, "\x01\xffnot a pid\n"); }},
        LeftOverLock {"our own pid",
            [](const QString& path, const QString&) {
                // This pid belongs to a live process, the test itself, so asking whether the pid
                // runs would not show the file to be stale.
                writeFile(path, QByteArray::number(QCoreApplication::applicationPid()) + "\nlarkspire\n\n");
            }},
        LeftOverLock {"dangling link",
            [](const QString& path, const QString& elsewhere) { ASSERT_TRUE(QFile::link(elsewhere, path)); }},
        LeftOverLock {"link to another file", [](const QString& path, const QString& elsewhere) {
                          writeFile(elsewhere, "keep");
                          ASSERT_TRUE(QFile::link(elsewhere, path));
                      }}));

TEST(SingleInstanceLockTest, LivesInTheRuntimeFolderOnlyWhenThatIsPrivate)
{
    testing::TemporaryFolder folder;
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    EXPECT_EQ(SingleInstanceLock::defaultPath(), folder.path() + QStringLiteral("/larkspire.lock"));
    // Any right for group or others rules the folder out, even 0710, which lets the group only
    // pass through. A failure prints the mode in decimal: 493, 511 or 456.
    for (const mode_t mode : {0755, 0777, 0710}) {
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), mode), 0);
        EXPECT_FALSE(SingleInstanceLock::defaultPath().startsWith(folder.path())) << mode;
    }
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    // A relative path would depend on the working directory, so two instances could miss each
    // other's lock.
    qputenv("XDG_RUNTIME_DIR", "relative/runtime");
    EXPECT_FALSE(SingleInstanceLock::defaultPath().startsWith(QStringLiteral("relative")));
}

} // namespace
} // namespace larkspire
