/*
 * Prepares the QML disk cache under a temporary XDG_CACHE_HOME and checks its path and the modes
 * of the three folders leading to it.
 */
#include "Platform/Linux/QmlDiskCacheFolder.h"

#include "Support/FileModes.h"
#include "Support/TemporaryFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(QmlDiskCacheFolderTest, ItAndTheFoldersAboveItAreTheUsersAloneUnderAnyUmask)
{
    // A umask of 0 takes no permission bits away, so the 0700 expected below cannot be owed to the
    // caller's umask.
    const testing::ScopedUmask permissive(0);
    testing::TemporaryFolder folder;
    qunsetenv("QML_DISK_CACHE_PATH");
    qputenv("XDG_CACHE_HOME", folder.file(QStringLiteral("cache")).toLocal8Bit());
    ASSERT_TRUE(QmlDiskCacheFolder::prepare());
    const QString appFolder = folder.file(QStringLiteral("cache/") + QCoreApplication::applicationName());
    EXPECT_EQ(QmlDiskCacheFolder::path(), appFolder + QStringLiteral("/qmlcache"));
    for (const QString& path : {folder.file(QStringLiteral("cache")), appFolder, QmlDiskCacheFolder::path()}) {
        EXPECT_EQ(testing::modeOf(path), mode_t(0700)) << path.toStdString();
    }
}

} // namespace
} // namespace larkspire
