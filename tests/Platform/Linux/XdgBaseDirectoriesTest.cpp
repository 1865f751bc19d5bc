/*
 * Puts a mix of relative and absolute paths into the XDG variables, has the relative ones dropped,
 * and checks both the environment and the folders derived from it. A single relative path unsets
 * its variable, while a list keeps its absolute members in order.
 */
#include "Platform/Linux/XdgBaseDirectories.h"
#include "Platform/Linux/FileUserDefaults.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(XdgBaseDirectoriesTest, RelativePathsAreIgnoredAndAbsoluteOnesKept)
{
    qputenv("XDG_CONFIG_HOME", "relative/config");
    qputenv("XDG_DATA_HOME", "/tmp/larkspire-data");
    qputenv("XDG_CACHE_HOME", "./cache");
    qputenv("XDG_DATA_DIRS", "share:/usr/share:../other:/usr/local/share");
    qputenv("XDG_CONFIG_DIRS", "etc");
    // Has to run before any folder is looked up, since Qt and the defaults file take their
    // locations from these variables.
    XdgBaseDirectories::ignoreRelativePaths();

    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CACHE_HOME"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CONFIG_DIRS"));
    EXPECT_EQ(qEnvironmentVariable("XDG_DATA_HOME"), QStringLiteral("/tmp/larkspire-data"));
    EXPECT_EQ(qEnvironmentVariable("XDG_DATA_DIRS"), QStringLiteral("/usr/share:/usr/local/share"));
    // What the program stores lands under the home folder, not beside wherever it was started.
    EXPECT_EQ(
        FileUserDefaults::defaultFilePath(), QDir::homePath() + QStringLiteral("/.config/Larkspire/defaults.json"));
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
        QDir::homePath() + QStringLiteral("/.cache"));
}

} // namespace
} // namespace larkspire
