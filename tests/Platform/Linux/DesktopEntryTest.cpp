/*
 * Checks how desktop entries are turned into a program's argument list, and which files count as
 * an entry at all. One group of tests feeds Exec lines to the splitter, the next feeds whole file
 * contents to the parser, and the last goes through the loader with real files in a temporary
 * folder. Each of the three stages answers with something that can be empty, and refusal is tested
 * as that empty answer.
 */
#include "Platform/Linux/DesktopEntry.h"

#include "Support/HostileFiles.h"
#include "Support/TemporaryFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

struct ExecLineCase {
    const char* exec;
    QStringList expected;
};

class DesktopEntryExecTest : public ::testing::TestWithParam<ExecLineCase> { };

TEST_P(DesktopEntryExecTest, SplitsQuotesAndDropsFieldCodes)
{
    const auto arguments = DesktopEntry::execArguments(QString::fromUtf8(GetParam().exec));
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(arguments.has_value());
    EXPECT_EQ(*arguments, GetParam().expected);
}

// The fourth case reaches the splitter as sh -c "echo \$HOME; rm x": inside quotes the backslash
// only protects the dollar sign, and the spaces and semicolon stay in one argument. A field code
// standing alone leaves no empty argument behind, while one inside a word leaves the rest of the
// word, so --file=%f becomes --file=.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopEntryExecTest,
    ::testing::Values(ExecLineCase {"player %U", {"player"}},
        ExecLineCase {"player --new-window %f", {"player", "--new-window"}},
        ExecLineCase {"\"/opt/My Player/bin/player\" --x", {"/opt/My Player/bin/player", "--x"}},
        ExecLineCase {"sh -c \"echo \\$HOME; rm x\"", {"sh", "-c", "echo $HOME; rm x"}},
        ExecLineCase {"app --rate=100%%", {"app", "--rate=100%"}},
        ExecLineCase {"app --file=%f --icon %i", {"app", "--file=", "--icon"}},
        ExecLineCase {"  app   two\targs ", {"app", "two", "args"}}));

TEST(DesktopEntryExecMalformedTest, UnterminatedQuoteOrEmptyGivesNothing)
{
    EXPECT_FALSE(DesktopEntry::execArguments(QStringLiteral("\"/opt/app --x")).has_value());
    EXPECT_FALSE(DesktopEntry::execArguments(QString()).has_value());
    // Dropping the field code leaves no program to run, which counts the same as an empty line.
    EXPECT_FALSE(DesktopEntry::execArguments(QStringLiteral("%U")).has_value());
}

TEST(DesktopEntryParseTest, ReadsOnlyTheDesktopEntryGroup)
{
    // The parser sees \s in Exec and must turn it into a space, yet leave %U in place, since field
    // codes are dropped later by execArguments. The second group repeats Exec and adds Hidden, so
    // reading past the first group would change both fields.
    const QByteArray contents = "# comment\n"
                                "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Exec=player\\s--x %U\n"
                                "StartupWMClass=PlayerWin\n"
                                "DBusActivatable=true\n"
                                "[Desktop Action New]\n"
                                "Exec=evil\n"
                                "Hidden=true\n";
    const auto entry = DesktopEntry::parse(contents);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->type, QStringLiteral("Application"));
    EXPECT_EQ(entry->exec, QStringLiteral("player --x %U"));
    EXPECT_EQ(entry->startupWmClass, QStringLiteral("PlayerWin"));
    EXPECT_TRUE(entry->dbusActivatable);
    EXPECT_FALSE(entry->hidden);
}

TEST(DesktopEntryParseTest, AFileWithoutTheGroupIsNoEntry)
{
    EXPECT_FALSE(DesktopEntry::parse("Exec=player\n").has_value());
}

} // namespace
} // namespace larkspire

namespace larkspire {
namespace {

TEST(DesktopEntryLoadTest, AFifoADeviceOrAHugeFileIsNoEntryAndNothingBlocks)
{
    testing::TemporaryFolder folder;
    for (const testing::HostileFile& hostile : testing::hostileFiles()) {
        const QString path = folder.file(QString::fromStdString(hostile.name) + u".desktop");
        ASSERT_TRUE(hostile.plant(path, 1 << 20)) << hostile.name;
        EXPECT_FALSE(DesktopEntry::load(path)) << hostile.name;
    }
    const QString plain = folder.file(QStringLiteral("plain.desktop"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An entry without Type still loads. It also shows that the refusals above come from the files
    // and not from the folder.
    file.write("[Desktop Entry]\nName=Plain\nExec=plain\n");
    file.close();
    EXPECT_TRUE(DesktopEntry::load(plain));
}

} // namespace
} // namespace larkspire
