/*
 * Checks how an application id becomes the path of a desktop file. An id is first normalised,
 * which refuses anything that could act as a path, an option or shell text, and is then looked up
 * in the applications folder of each data directory in order. The tests write real entries into
 * temporary folders, so the lookup runs against the file system.
 */
#include "Platform/Linux/XdgApplicationLocator.h"

#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

void writeEntry(const QString& dataDirectory, const QString& name, const QByteArray& contents)
{
    // QFile does not create missing folders, so the open below would fail without this.
    QDir().mkpath(dataDirectory + QStringLiteral("/applications"));
    QFile file(dataDirectory + QStringLiteral("/applications/") + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

class XdgIdTest : public ::testing::TestWithParam<std::pair<const char*, bool>> { };

TEST_P(XdgIdTest, AcceptsOnlyDesktopFileIds)
{
    EXPECT_EQ(XdgApplicationLocator::normalisedId(QString::fromUtf8(GetParam().first)).has_value(), GetParam().second)
        << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(Cases, XdgIdTest,
    ::testing::Values(std::pair {"org.example.Player", true}, std::pair {"spotify", true},
        std::pair {"my_app-2.desktop", true}, std::pair {"", false}, std::pair {"../../bin/sh", false},
        std::pair {"a/b", false}, std::pair {"..", false}, std::pair {"-rf", false}, std::pair {"app name", false},
        std::pair {"app;rm", false}, std::pair {"app$(x)", false}, std::pair {"caf\xc3\xa9", false}));

TEST(XdgApplicationLocatorTest, EarlierDataDirectoriesWinAndSuffixIsOptional)
{
    testing::TemporaryFolder folder;
    const QString home = folder.file(QStringLiteral("home"));
    const QString system = folder.file(QStringLiteral("system"));
    writeEntry(system, QStringLiteral("org.example.Player.desktop"), "[Desktop Entry]\n");
    XdgApplicationLocator locator({home, system});
    EXPECT_EQ(locator.locate(QStringLiteral("org.example.Player")),
        system + QStringLiteral("/applications/org.example.Player.desktop"));
    // The same locator is asked again after the file appears in the earlier directory, so a
    // remembered system path would fail the next check.
    writeEntry(home, QStringLiteral("org.example.Player.desktop"), "[Desktop Entry]\n");
    EXPECT_EQ(locator.locate(QStringLiteral("org.example.Player.desktop")),
        home + QStringLiteral("/applications/org.example.Player.desktop"));
    EXPECT_FALSE(locator.locate(QStringLiteral("org.example.Missing")).has_value());
}

TEST(XdgApplicationLocatorTest, NeverLeavesTheApplicationsFolders)
{
    testing::TemporaryFolder folder;
    // Creates the applications folder. Without it a path through applications/.. would not
    // resolve, and the lookup below would fail for the wrong reason.
    writeEntry(folder.path(), QStringLiteral("x.desktop"), "[Desktop Entry]\n");
    // Lies beside the applications folder, exactly where "../outside" plus the suffix would lead
    // if the id were joined unchecked.
    QFile outside(folder.file(QStringLiteral("outside.desktop")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    XdgApplicationLocator locator({folder.path()});
    EXPECT_FALSE(locator.locate(QStringLiteral("../outside")).has_value());
}

} // namespace
} // namespace larkspire
