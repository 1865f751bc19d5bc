/*
 * Drives the model of the developer tools page the way its controls would: choose a tool, set the
 * input, run, copy, clear. The clipboard is a fake and time moves only through the manual
 * scheduler, so the life of the copied mark is checked without waiting.
 */
#include "Features/DeveloperTools/DeveloperToolsViewModel.h"

#include "Features/Clipboard/FakeClipboardPlatform.h"
#include "Foundation/ManualScheduler.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class DeveloperToolsViewModelTest : public ::testing::Test {
protected:
    // The page is built from the clipboard and the scheduler, so both must be declared before it.
    testing::FakePasteboard pasteboard;
    ManualScheduler scheduler;
    DeveloperToolsViewModel page {pasteboard, scheduler};
};

TEST_F(DeveloperToolsViewModelTest, StartsOnFormatJsonAndRunsOnlyWhenAsked)
{
    EXPECT_EQ(page.tool(), QStringLiteral("Format JSON"));
    EXPECT_EQ(page.tools().size(), 10);
    page.setInput(QStringLiteral("{\"b\":1,\"a\":[true]}"));
    EXPECT_EQ(page.output(), QString());
    page.run();
    EXPECT_EQ(page.output(), DeveloperTool::apply(DeveloperTool::Kind::formatJSON, page.input()));
    EXPECT_EQ(page.error(), QString());

    page.chooseTool(QStringLiteral("Minify JSON"));
    // Another tool drops the old result but keeps the input.
    EXPECT_EQ(page.output(), QString());
    EXPECT_EQ(page.input(), QStringLiteral("{\"b\":1,\"a\":[true]}"));
    page.setInput(QStringLiteral("{"));
    page.run();
    EXPECT_EQ(page.output(), QString());
    EXPECT_FALSE(page.error().isEmpty());
    page.clear();
    EXPECT_EQ(page.input(), QString());
    EXPECT_EQ(page.error(), QString());
}

TEST_F(DeveloperToolsViewModelTest, TheGeneratorKeepsTheHiddenInputAndHoldsItToTheLimit)
{
    page.setInput(QString(DeveloperTool::maximumInputBytes + 1, QLatin1Char('x')));
    page.chooseTool(QStringLiteral("UUID v4"));
    EXPECT_TRUE(page.isGenerator());
    page.run();
    // The tool ignores the text, yet its size is still checked.
    EXPECT_EQ(page.error(), QStringLiteral("Use input smaller than 1 MB."));
    page.setInput(QString());
    page.run();
    EXPECT_EQ(page.output().size(), 36);
    EXPECT_EQ(page.output(), page.output().toLower());
}

TEST_F(DeveloperToolsViewModelTest, TheCopiedMarkEndsOneAndAHalfSecondsAfterTheFirstCopy)
{
    page.setInput(QStringLiteral("hello"));
    page.chooseTool(QStringLiteral("Base64 encode"));
    page.run();
    page.copyResult();
    EXPECT_EQ(pasteboard.contents()->text(), QStringLiteral("aGVsbG8="));
    EXPECT_TRUE(page.didCopy());
    scheduler.advance(1);
    page.copyResult();
    // 1.5 s after the first copy but 0.5 s after the second: copying again does not prolong the
    // mark.
    scheduler.advance(0.5);
    EXPECT_FALSE(page.didCopy());
    page.copyResult();
    page.run();
    // A new run ends the mark at once, without the clock moving.
    EXPECT_FALSE(page.didCopy());
}

TEST_F(DeveloperToolsViewModelTest, APickedColourBecomesTheInputAndIsConverted)
{
    page.chooseTool(QStringLiteral("Convert color"));
    page.pickColor(QColor(255, 0, 0));
    EXPECT_EQ(page.input(), QStringLiteral("rgba(255, 0, 0, 1)"));
    EXPECT_EQ(page.output(), QStringLiteral("#FF0000FF"));
    page.pickColor(QColor::fromRgbF(1, 0, 0, 0.5));
    EXPECT_EQ(page.input(), QStringLiteral("rgba(255, 0, 0, 0.500)"));
    // No run() is needed after a pick. Half of 255 is 127.5, rounded up to 128, which is 80 in
    // hex.
    EXPECT_EQ(page.output(), QStringLiteral("#FF000080"));
}

} // namespace
} // namespace larkspire
