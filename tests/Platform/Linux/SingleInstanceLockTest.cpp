#include "Platform/Linux/SingleInstanceLock.h"

#include "Support/TemporaryFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

TEST(SingleInstanceLockTest, OnlyOneHolderUntilItGoesAway)
{
    testing::TemporaryFolder folder;
    const QString path = folder.file(QStringLiteral("instance.lock"));
    auto first = std::make_unique<SingleInstanceLock>(path);
    ASSERT_TRUE(first->tryAcquire());
    SingleInstanceLock second(path);
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());
    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstanceLockTest, TakesOverALockLeftByADeadProcess)
{
    testing::TemporaryFolder folder;
    const QString path = folder.file(QStringLiteral("instance.lock"));
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // pid, application name, host name: a pid that cannot be running.
    stale.write("2147483646\nlarkspire\n\n");
    stale.close();
    SingleInstanceLock lock(path);
    EXPECT_TRUE(lock.tryAcquire());
}

TEST(SingleInstanceLockTest, LivesInTheRuntimeFolder)
{
    qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toLocal8Bit());
    EXPECT_EQ(SingleInstanceLock::defaultPath(), QDir::tempPath() + QStringLiteral("/larkspire.lock"));
}

} // namespace
} // namespace larkspire
