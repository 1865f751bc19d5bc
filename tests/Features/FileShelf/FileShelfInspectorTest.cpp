/*
 * Checks how a file on disk becomes an inspection: its metadata, an OCR status and, where text
 * recognition ran, the text. Most tests write files to a temporary folder, run the inspector over
 * them with a real Tesseract recogniser, and compare the result with the expected facts.
 * Cancellation is tested before a recognition starts and while one runs on another thread. The
 * last two tests leave the inspector aside and check the reading order of recognised boxes and the
 * rules by which two content versions match.
 */
#include "Features/FileShelf/FileShelfInspector.h"
#include "Features/FileShelf/CancellableFileShelfTextRecognizer.h"
#include "Features/FileShelf/FileShelfContentType.h"
#include "Features/FileShelf/FileShelfContentVersion.h"

#include "FileShelfTestImages.h"
#include "Platform/InactiveImageTextRecognition.h"
#include "Platform/Linux/OnDemandImageTextRecognition.h"
#include "Shared/Runtime/ImageDecodeLimits.h"
#include "Support/DeclaredPng.h"
#include "Support/TemporaryFolder.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace larkspire {
namespace {

// Built on the first call and kept until the process ends, so the tests share one instance and the
// references handed out stay valid.
const OnDemandImageTextRecognition& fileShelfTesseract()
{
    static const OnDemandImageTextRecognition recognition {QStringLiteral(LARKSPIRE_OCR_MODULE)};
    return recognition;
}

// Tesseract, telling when a recognition has begun.
class AnnouncedImageTextRecognition final : public ImageTextRecognition {
public:
    Result recognize(const QImage& image, const std::atomic<bool>& isCancelled) const override
    {
        // A promise can be fulfilled once; a second recognition through the same instance would
        // throw std::future_error, so each test needs its own.
        begun_.set_value();
        return fileShelfTesseract().recognize(image, isCancelled);
    }
    // The one-minute bound turns a recognition that never starts into a failed expectation instead
    // of a hanging test.
    bool waitUntilBegun() { return hasBegun_.wait_for(std::chrono::minutes(1)) == std::future_status::ready; }

private:
    // Mutable because recognize() is const yet has to signal.
    mutable std::promise<void> begun_;
    // Declared after begun_, since members are initialised in declaration order and this takes its
    // future from it.
    std::future<void> hasBegun_ = begun_.get_future();
};

// Each call gets a new recogniser, so a cancellation in one inspection cannot carry over into the
// next.
FileShelfInspection inspectWithTesseract(const QString& path)
{
    CancellableFileShelfTextRecognizer recognizer(fileShelfTesseract());
    return FileShelfInspector::inspect(path, recognizer);
}

// Returns void because the ASSERT macros need it. A failed assertion leaves this helper but not
// the calling test. The file is flushed and closed on return, so callers can inspect it at once.
void writeFileShelfBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Encodes in memory so that a test can cut the bytes short or pad them before they reach the disk.
QByteArray fileShelfPngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(FileShelfInspector, ReadsTheLinesOfAnImageTopToBottom)
{
    testing::TemporaryFolder folder;
    const QString path = folder.file(QStringLiteral("Notes.png"));
    ASSERT_TRUE(testing::fileShelfTextImage({QStringLiteral("Quarterly report"), QStringLiteral("Meeting at noon")})
            .save(path));

    // Sets a known process-wide limit first; without it the comparison after the inspection would
    // have no fixed value to hold to.
    ImageDecodeLimits::applyProcessLimit();
    const FileShelfInspection inspection = inspectWithTesseract(path);
    // The inspection keeps to its own limit and leaves the process's as it was.
    EXPECT_EQ(QImageReader::allocationLimit(), ImageDecodeLimits::processMegabytes);
    EXPECT_EQ(inspection.metadata.ocrStatus, FileShelfOCRStatus::ready);
    ASSERT_TRUE(inspection.ocrText.has_value());
    EXPECT_EQ(*inspection.ocrText, QStringLiteral("Quarterly report\nMeeting at noon"));
    // The newline between the lines counts too: 16 + 1 + 15 = 32.
    EXPECT_EQ(inspection.metadata.ocrCharacterCount, inspection.ocrText->size());
    EXPECT_EQ(inspection.metadata.contentTypeIdentifier, QStringLiteral("public.png"));
    EXPECT_EQ(inspection.metadata.pixelWidth, 1200);
    EXPECT_EQ(inspection.metadata.pixelHeight, 400);
    EXPECT_EQ(inspection.metadata.byteCount, QFileInfo(path).size());
    EXPECT_TRUE(inspection.metadata.modifiedAt.has_value());
}

TEST(FileShelfInspector, EachKindOfFileGetsItsStatus)
{
    testing::TemporaryFolder folder;
    const QString blank = folder.file(QStringLiteral("blank.png"));
    // With no lines to draw the image is plain white: recognition succeeds and finds nothing,
    // which differs from failing.
    ASSERT_TRUE(testing::fileShelfTextImage({}, {400, 300}).save(blank));
    const QString bomb = folder.file(QStringLiteral("bomb.png"));
    writeFileShelfBytes(bomb, testing::declaredPng(100'000, 100'000));
    const QString cut = folder.file(QStringLiteral("cut.png"));
    // A PNG's signature (8 bytes) and header chunk (25) take 33 bytes, so 40 bytes keep the
    // declared size but lose the pixels. The type is still known while the reading fails.
    writeFileShelfBytes(cut, fileShelfPngBytes(testing::fileShelfTextImage({QStringLiteral("cut")})).left(40));
    const QString folderLikeImage = folder.file(QStringLiteral("album.png"));
    // A folder named like an image must be reported as a folder, whatever its suffix says.
    ASSERT_TRUE(QDir().mkdir(folderLikeImage));
    const QString text = folder.file(QStringLiteral("readme.txt"));
    writeFileShelfBytes(text, "plain words\n");
    // Exactly 50 MP is read (and this one holds no pixels, so its reading fails); one row more is not.
    const QString fiftyMegapixels = folder.file(QStringLiteral("fifty.png"));
    writeFileShelfBytes(fiftyMegapixels, testing::declaredPng(10'000, 5'000));
    const QString overFifty = folder.file(QStringLiteral("overfifty.png"));
    // 10,000 × 5,001 is 50,010,000 pixels, against 50,000,000 for the file above.
    writeFileShelfBytes(overFifty, testing::declaredPng(10'000, 5'001));

    // An empty text means the image was read and held no words; an absent one means no text was
    // obtained.
    struct StatusCase {
        QString path;
        FileShelfOCRStatus status;
        std::optional<QString> text;
        std::optional<QString> type;
    };
    const QList<StatusCase> cases {
        {blank, FileShelfOCRStatus::noText, QString(), QStringLiteral("public.png")},
        {bomb, FileShelfOCRStatus::skippedTooLarge, std::nullopt, QStringLiteral("public.png")},
        {cut, FileShelfOCRStatus::failed, std::nullopt, QStringLiteral("public.png")},
        {folderLikeImage, FileShelfOCRStatus::notApplicable, std::nullopt, QStringLiteral("public.folder")},
        {text, FileShelfOCRStatus::notApplicable, std::nullopt, QStringLiteral("public.plain-text")},
        {fiftyMegapixels, FileShelfOCRStatus::failed, std::nullopt, QStringLiteral("public.png")},
        {overFifty, FileShelfOCRStatus::skippedTooLarge, std::nullopt, QStringLiteral("public.png")},
    };
    for (const StatusCase& expected : cases) {
        // Adds the path to any failure message, which would otherwise not tell which case of the
        // loop failed.
        SCOPED_TRACE(expected.path.toStdString());
        const FileShelfInspection inspection = inspectWithTesseract(expected.path);
        EXPECT_EQ(inspection.metadata.ocrStatus, expected.status);
        EXPECT_EQ(inspection.ocrText, expected.text);
        EXPECT_EQ(inspection.metadata.contentTypeIdentifier, expected.type);
        EXPECT_EQ(inspection.metadata.ocrCharacterCount, 0);
    }
    // The bomb's size comes from its header; nothing is decoded for it.
    const FileShelfInspection bombInspection = inspectWithTesseract(bomb);
    EXPECT_EQ(bombInspection.metadata.pixelWidth, 100'000);
    EXPECT_EQ(bombInspection.metadata.pixelHeight, 100'000);
    // A folder has neither size nor pixels.
    EXPECT_EQ(inspectWithTesseract(folderLikeImage).metadata.byteCount, std::nullopt);
    EXPECT_EQ(inspectWithTesseract(text).metadata.pixelWidth, std::nullopt);
}

TEST(FileShelfInspector, TheByteLimitHoldsTheLargestReadImage)
{
    testing::TemporaryFolder folder;
    const QByteArray png = fileShelfPngBytes(testing::fileShelfTextImage({}, {64, 64}));
    const QString atLimit = folder.file(QStringLiteral("at.png"));
    // Zeros after a PNG's end chunk do not disturb decoding, so the file reaches exactly the limit
    // while its 64 × 64 image stays readable. The limit is inclusive: one byte more, as below, is
    // skipped.
    writeFileShelfBytes(atLimit, png + QByteArray(FileShelfInspector::largestByteCountForText - png.size(), '\0'));
    const QString overLimit = folder.file(QStringLiteral("over.png"));
    writeFileShelfBytes(
        overLimit, png + QByteArray(FileShelfInspector::largestByteCountForText + 1 - png.size(), '\0'));

    EXPECT_EQ(inspectWithTesseract(atLimit).metadata.ocrStatus, FileShelfOCRStatus::noText);
    EXPECT_EQ(inspectWithTesseract(overLimit).metadata.ocrStatus, FileShelfOCRStatus::skippedTooLarge);
}

TEST(FileShelfInspector, MissingFilesCancellationAndNoRecogniserFail)
{
    testing::TemporaryFolder folder;
    const QString image = folder.file(QStringLiteral("words.png"));
    ASSERT_TRUE(testing::fileShelfTextImage({QStringLiteral("Some words")}).save(image));

    EXPECT_EQ(inspectWithTesseract(folder.file(QStringLiteral("gone.png"))), FileShelfInspection::failed());

    // Cancelled before it began: the failed inspection, every fact absent.
    CancellableFileShelfTextRecognizer cancelled(fileShelfTesseract());
    cancelled.cancel();
    // A repeated cancel must change nothing.
    cancelled.cancel();
    EXPECT_EQ(FileShelfInspector::inspect(image, cancelled), FileShelfInspection::failed());

    // Without a recogniser the facts stay and only the text fails.
    const InactiveImageTextRecognition none;
    CancellableFileShelfTextRecognizer unavailable(none);
    const FileShelfInspection inspection = FileShelfInspector::inspect(image, unavailable);
    EXPECT_EQ(inspection.metadata.ocrStatus, FileShelfOCRStatus::failed);
    EXPECT_EQ(inspection.metadata.contentTypeIdentifier, QStringLiteral("public.png"));
    EXPECT_EQ(inspection.ocrText, std::nullopt);
}

TEST(FileShelfInspector, CancellingFromAnotherThreadEndsARecognitionUnderWay)
{
    testing::TemporaryFolder folder;
    const QString image = folder.file(QStringLiteral("page.png"));
    QStringList lines;
    // Sixteen lines make the recognition long enough for the cancel to arrive while it runs. The
    // last baseline, 80 + 15 × 90 = 1430, still fits the height of 1600.
    for (int line = 0; line < 16; ++line) {
        lines.append(QStringLiteral("Line %1 of a long page of recognisable words").arg(line));
    }
    ASSERT_TRUE(testing::fileShelfTextImage(lines, {2560, 1600}).save(image));

    AnnouncedImageTextRecognition recognition;
    CancellableFileShelfTextRecognizer recognizer(recognition);
    // inspect() blocks this thread, so the cancel has to come from another. EXPECT rather than
    // ASSERT lets cancel() run even when the wait times out.
    std::thread canceller([&] {
        EXPECT_TRUE(recognition.waitUntilBegun());
        recognizer.cancel();
    });
    const FileShelfInspection inspection = FileShelfInspector::inspect(image, recognizer);
    // Joined before the recogniser and the recognition it uses go out of scope; destroying a
    // thread that is still joinable would end the process.
    canceller.join();
    EXPECT_EQ(inspection, FileShelfInspection::failed());
}

TEST(CancellableFileShelfTextRecognizer, OrdersBoxesByCentreRowsThenLeftEdges)
{
    // An image 1000 px high: centres within 20 px share a row.
    QList<RecognizedTextLine> lines {
        {QRect(500, 100, 100, 20), QStringLiteral("right")},
        {QRect(10, 115, 100, 20), QStringLiteral("left")},
        {QRect(10, 300, 100, 20), QStringLiteral("lower")},
        {QRect(700, 50, 100, 20), QStringLiteral("top")},
    };
    // Sorts the list in place. "right" and "left" have centres 15 px apart and so share a row,
    // where the left edge decides: 10 comes before 500. "top" is 50 px above "right" and forms its
    // own row.
    CancellableFileShelfTextRecognizer::orderForReading(lines, 1000);
    QStringList texts;
    for (const RecognizedTextLine& line : lines) {
        texts.append(line.text);
    }
    EXPECT_EQ(texts,
        (QStringList {
            QStringLiteral("top"), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("lower")}));
}

TEST(FileShelfContentVersion, MatchesOnWhatBothSidesKnow)
{
    testing::TemporaryFolder folder;
    const QString path = folder.file(QStringLiteral("a.txt"));
    writeFileShelfBytes(path, "one");
    const FileShelfContentVersion first = FileShelfContentVersion::of(path);
    // All three facts must be present here, or the matches below could succeed merely because
    // something was unknown.
    ASSERT_TRUE(first.byteCount && first.modifiedAt && first.fileResourceIdentifier);
    EXPECT_TRUE(first.matches(FileShelfContentVersion::of(path)));
    EXPECT_EQ(FileShelfContentVersion::of(folder.file(QStringLiteral("none"))), FileShelfContentVersion {});

    FileShelfContentVersion withoutSize = first;
    withoutSize.byteCount.reset();
    // A size or file identifier missing on one side does not prevent a match; an identifier that
    // differs does.
    EXPECT_TRUE(withoutSize.matches(first));
    FileShelfContentVersion otherFile = first;
    otherFile.fileResourceIdentifier = QStringLiteral("1:2");
    EXPECT_FALSE(otherFile.matches(first));
    otherFile.fileResourceIdentifier.reset();
    EXPECT_TRUE(otherFile.matches(first));

    // A replaced file is another object at the path.
    writeFileShelfBytes(folder.file(QStringLiteral("b.txt")), "one");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(folder.file(QStringLiteral("b.txt")), path));
    FileShelfContentVersion replaced = FileShelfContentVersion::of(path);
    // With the dates made equal and both files three bytes long, the file identifier is left as
    // the difference.
    replaced.modifiedAt = first.modifiedAt;
    EXPECT_FALSE(replaced.matches(first));

    FileShelfMetadata dated;
    dated.modifiedAt = first.modifiedAt;
    EXPECT_TRUE(first.matches(dated));
    FileShelfContentVersion undated = first;
    undated.modifiedAt.reset();
    // The date is stricter against metadata: when the metadata has one and the version does not,
    // they do not match.
    EXPECT_FALSE(undated.matches(dated));
}

} // namespace
} // namespace larkspire
