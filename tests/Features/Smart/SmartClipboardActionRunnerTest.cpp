#include "Features/Smart/SmartClipboardActionRunner.h"

#include "SmartClipboardFakes.h"

#include "Features/Clipboard/FakeClipboardPlatform.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire::testing {
namespace {

ClipboardObservation textObservation(const QString& text,
    ClipboardClassificationKind classification = ClipboardClassificationKind::plainText,
    std::optional<QString> normalized = std::nullopt)
{
    ClipboardObservation observation;
    observation.item.payload = ClipboardText {text};
    observation.analysis.classification = classification;
    observation.analysis.normalizedText = std::move(normalized);
    return observation;
}

// The actions on a fake clipboard and a desktop that records what it opens.
class SmartClipboardActionRunnerTest : public ::testing::Test {
protected:
    QString clipboardText() const { return pasteboard.contents() ? pasteboard.contents()->text() : QString(); }

    FakePasteboard pasteboard;
    RecordingWorkspace workspace;
    std::optional<SrgbColor> previewed;
    QList<QByteArray> offered;
    SmartClipboardActionRunner runner {{
        .pasteboard = pasteboard,
        .actions = nullptr,
        .historyStore = [] { return nullptr; },
        .workspace = workspace,
        .previewColor = [this](const SrgbColor& color) { previewed = color; },
        .saveImage = [this](const QByteArray& png) { offered.append(png); },
    }};
};

TEST_F(SmartClipboardActionRunnerTest, CopyCleanUnifiesLineEndsAndTrimsWithoutANormalisedText)
{
    runner.run(u"copy_clean"_s, textObservation(u"  one\r\ntwo\rthree \n"_s));
    EXPECT_EQ(clipboardText(), u"one\ntwo\nthree");
    runner.run(u"copy_command"_s, textObservation(u"ignored"_s, ClipboardClassificationKind::shell, u"ls -la"_s));
    EXPECT_EQ(clipboardText(), u"ls -la");
}

TEST_F(SmartClipboardActionRunnerTest, MailIsComposedOnlyForAnAddressTheAnalysisJudgedOne)
{
    struct Case {
        ClipboardClassificationKind classification;
        QString text;
        QString opened;
    };
    const QList<Case> cases {
        {ClipboardClassificationKind::email, u"someone@example.org"_s, u"mailto:someone@example.org"_s},
        {ClipboardClassificationKind::plainText, u"a@b.c?attach=/home/me/.ssh/id_rsa"_s, QString()},
        {ClipboardClassificationKind::email, u"a@b.c?attach=x"_s, u"mailto:a@b.c%3Fattach%3Dx"_s},
    };
    for (const Case& test : cases) {
        workspace.opened.clear();
        runner.run(u"compose_email"_s, textObservation(test.text, test.classification, test.text));
        EXPECT_EQ(workspace.opened, test.opened.isEmpty() ? QStringList() : QStringList {test.opened})
            << test.text.toStdString();
    }
}

TEST_F(SmartClipboardActionRunnerTest, MapsAndSearchOpenOneEncodedQueryAndNothingForAnEmptyText)
{
    runner.run(u"open_maps"_s,
        textObservation(u"1 Main St & 2nd"_s, ClipboardClassificationKind::address, u"1 Main St & 2nd"_s));
    runner.run(u"search_address"_s, textObservation(u"a+b#c"_s, ClipboardClassificationKind::address, u"a+b#c"_s));
    runner.run(u"search"_s, textObservation(u""_s, ClipboardClassificationKind::plainText, u""_s));
    EXPECT_EQ(workspace.opened,
        (QStringList {u"https://maps.google.com/?q=1%20Main%20St%20%26%202nd"_s,
            u"https://www.google.com/search?q=a%2Bb%23c"_s}));
}

TEST_F(SmartClipboardActionRunnerTest, ColoursArePreviewedOrConvertedAndPathsShownInTheFileManager)
{
    runner.run(u"preview_color"_s, textObservation(u"#ff0000"_s, ClipboardClassificationKind::color, u"#ff0000"_s));
    ASSERT_TRUE(previewed.has_value());
    EXPECT_DOUBLE_EQ(previewed->red, 1.0);
    runner.run(u"convert_color"_s, textObservation(u"#ff0000"_s, ClipboardClassificationKind::color, u"#ff0000"_s));
    EXPECT_TRUE(clipboardText().startsWith(u"rgba("));

    runner.run(u"reveal_in_finder"_s,
        textObservation(u"~/notes.txt"_s, ClipboardClassificationKind::filePath, u"~/notes.txt"_s));
    runner.run(u"open_terminal"_s, textObservation(u"ls"_s));
    EXPECT_EQ(workspace.revealed, QStringList {QDir::homePath() + u"/notes.txt"_s});
    EXPECT_EQ(workspace.terminals, 1);
}

TEST_F(SmartClipboardActionRunnerTest, AnImageIsOfferedAsPngWhateverItsOriginalFormat)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    ClipboardObservation observation;
    observation.analysis.classification = ClipboardClassificationKind::image;
    observation.item.payload = ClipboardImageReference {std::nullopt, bmp, std::nullopt, 4, 3};
    runner.run(u"save_image"_s, observation);
    observation.item.payload = ClipboardImageReference {std::nullopt, QByteArray("not a picture"), std::nullopt, 0, 0};
    runner.run(u"save_image"_s, observation);

    ASSERT_EQ(offered.size(), 1);
    EXPECT_TRUE(offered.constFirst().startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(offered.constFirst()).size(), QSize(4, 3));
}

} // namespace
} // namespace larkspire::testing
