/*
 * The tests drive the saver through a chooser that only stores completions, so each test decides
 * when an answer arrives and what it is. An offer becomes a request once the event loop has run,
 * which QTest::qWait(0) does; the test then calls the completion with a path, or with nullopt for
 * a cancelled dialog.
 */
#include "Features/Smart/SmartClipboardImageSaver.h"

#include "Platform/SaveLocationChooser.h"

#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire::testing {
namespace {

// Keeps each request's completion for the test to answer later, as the dialog would.
class PendingSaveLocation final : public SaveLocationChooser {
public:
    void begin(const Request& request, Completion completion) override
    {
        requests.push_back(request);
        completions.push_back(std::move(completion));
    }
    std::vector<Request> requests;
    std::vector<Completion> completions;
};

class SmartClipboardImageSaverTest : public ::testing::Test {
protected:
    PendingSaveLocation chooser;
    QStringList failures;
    // Declared after the chooser and the failure list it uses, so it is built after them and
    // destroyed before them. The pointer lets a test destroy it early.
    std::unique_ptr<SmartClipboardImageSaver> saver = std::make_unique<SmartClipboardImageSaver>(
        chooser, [this](const QString& reason) { failures.append(reason); });
    // A PNG signature followed by plain text is no real image, so reading back equal bytes shows
    // that they are written as given, without decoding.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + "pixels";
};

TEST_F(SmartClipboardImageSaverTest, OffersAPngOnTheNextTurnWithoutWaitingForTheAnswer)
{
    saver->offer(png);
    EXPECT_TRUE(chooser.requests.empty());
    QTest::qWait(0);
    ASSERT_EQ(chooser.requests.size(), 1U);
    const SaveLocationChooser::Request& request = chooser.requests.front();
    EXPECT_EQ(request.suggestedName, QStringLiteral("Clipboard Image.png"));
    EXPECT_EQ(request.title, QStringLiteral("Save Image"));
    EXPECT_EQ(request.nameFilter, QStringLiteral("PNG image (*.png)"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("png"));
    EXPECT_FALSE(request.isModal);
}

TEST_F(SmartClipboardImageSaverTest, WritesTheChosenFileShowsAFailureAndDoesNothingWhenCancelled)
{
    TemporaryFolder folder;
    for (int offer = 0; offer < 3; ++offer) {
        // Three offers in one turn must give three requests, one for each outcome below.
        saver->offer(png);
    }
    QTest::qWait(0);
    ASSERT_EQ(chooser.completions.size(), 3U);

    chooser.completions[0](std::nullopt);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(failures.isEmpty());

    chooser.completions[1](folder.file(QStringLiteral("copied.png")));
    QFile saved(folder.file(QStringLiteral("copied.png")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), png);
    EXPECT_TRUE(failures.isEmpty());

    // The folder "gone" was never made, so the file cannot be created. Only the presence of a
    // reason is checked, not its wording.
    chooser.completions[2](folder.file(QStringLiteral("gone/copied.png")));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_FALSE(failures.front().isEmpty());
}

TEST_F(SmartClipboardImageSaverTest, AnAnswerAfterTheSaverIsGoneWritesNothing)
{
    TemporaryFolder folder;
    saver->offer(png);
    QTest::qWait(0);
    ASSERT_EQ(chooser.completions.size(), 1U);
    // The chooser still holds the completion, which must not touch the destroyed saver. The path
    // is writable, so a missing file means the answer was dropped.
    saver.reset();
    chooser.completions[0](folder.file(QStringLiteral("late.png")));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("late.png"))));
}

} // namespace
} // namespace larkspire::testing
