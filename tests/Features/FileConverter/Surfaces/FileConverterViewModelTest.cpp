/*
 * Exercises the converter's view model over the real service: choosing files and folders,
 * selecting formats, converting, failing, clearing and picking through the open dialog. Calls such
 * as setFile() and convert() change the status at once, while a conversion's result comes from the
 * service's thread and lands only when the event loop runs. The tests rely on that gap to change
 * the item or ask again before a result arrives, then wait and check which result counted.
 */
#include "FileConverterSurfacesTestSupport.h"

#include "Features/FileConverter/Services/FileConverterError.h"

#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The converter's view model over the real conversion service, as the program builds them.
class FileConverterViewModelTest : public ::testing::Test {
protected:
    FileConverterViewModel& converter() { return setup.converter(); }
    QString file(const QString& name) const { return folder.file(name); }
    QString image(const QString& name) const
    {
        // EXPECT is used because ASSERT returns without a value and so does not compile in a
        // function that returns one. The path comes back even when the write failed.
        EXPECT_TRUE(testing::writeImage(file(name))) << name.toStdString();
        return file(name);
    }
    // Default options, so the stored settings play no part in these conversions.
    static FileConverterConversionOptions options() { return {}; }

    // Declared before the container, so the folder outlives the service that writes into it.
    testing::TemporaryFolder folder;
    testing::FileConverterTestContainer setup;
};

TEST_F(FileConverterViewModelTest, AChosenImageIsConvertedToItsDefaultFormatBesideTheSource)
{
    std::vector<std::optional<FileConverterItem>> changes;
    // Registering the callback calls it straight away with the current item, here none. The file
    // chosen below must then add exactly one more call.
    converter().setOnItemChange([&changes](const std::optional<FileConverterItem>& item) { changes.push_back(item); });
    ASSERT_EQ(changes.size(), 1U) << "told at once";
    EXPECT_FALSE(changes.front().has_value());

    const QString photo = image(QStringLiteral("photo.png"));
    // The path contains a needless "/./", and the item's URL must come out without it, equal to
    // the plain path.
    converter().setFile(QUrl::fromLocalFile(folder.path() + QStringLiteral("/./photo.png")));
    ASSERT_TRUE(converter().item());
    const FileConverterItem item = *converter().item();
    EXPECT_EQ(item.url, QUrl::fromLocalFile(photo));
    EXPECT_EQ(item.displayName, QStringLiteral("photo.png"));
    EXPECT_EQ(item.fileExtension, QStringLiteral("PNG"));
    EXPECT_EQ(item.mediaKind, FileConverterMediaKind::image);
    EXPECT_FALSE(item.isDirectory);
    EXPECT_EQ(converter().selectedFormat(), FileConverterOutputFormat::jpeg);
    EXPECT_EQ(converter().statusName(), QStringLiteral("idle"));
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes.back(), item);

    converter().convert(options());
    EXPECT_EQ(converter().statusName(), QStringLiteral("converting"));
    ASSERT_TRUE(setup.waitForResult());
    const QString written = file(QStringLiteral("photo-converted.jpg"));
    EXPECT_EQ(converter().status(), FileConverterStatus::converted(QUrl::fromLocalFile(written)));
    EXPECT_TRUE(QFileInfo::exists(written));

    converter().revealConvertedFile();
    EXPECT_EQ(setup.workspace->revealed, QList<QUrl> {QUrl::fromLocalFile(written)});
    // Choosing the format that is already selected makes the next conversion possible.
    converter().setSelectedFormat(FileConverterOutputFormat::jpeg);
    EXPECT_EQ(converter().statusName(), QStringLiteral("idle"));
    converter().revealConvertedFile();
    EXPECT_EQ(setup.workspace->revealed.size(), 1) << "nothing to show while idle";
}

// The name says PNG but the bytes are text. setFile() accepts it, and the failure appears when the
// service tries to read the picture.
TEST_F(FileConverterViewModelTest, AFailureShowsTheServicesMessageAndLeavesTheItem)
{
    QFile text(file(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    converter().setFile(QUrl::fromLocalFile(text.fileName()));
    converter().convert(options());
    ASSERT_TRUE(setup.waitForResult());
    EXPECT_EQ(converter().status(), FileConverterStatus::failed(QStringLiteral("Could not read this image.")));
    EXPECT_TRUE(converter().hasItem());
    // Selecting a format after a failure returns the status to idle, ready for another try.
    // Formats are selected by their identifier, so the title TAR.GZ is ignored and the selection
    // stays as it was.
    converter().selectFormat(QStringLiteral("tarGzip"));
    EXPECT_EQ(converter().selectedFormat(), FileConverterOutputFormat::tarGzip);
    EXPECT_EQ(converter().statusName(), QStringLiteral("idle"));
    converter().selectFormat(QStringLiteral("TAR.GZ"));
    EXPECT_EQ(converter().selectedFormat(), FileConverterOutputFormat::tarGzip) << "titles name no format";
}

TEST_F(FileConverterViewModelTest, OnlyTheLatestRequestChangesTheStatus)
{
    // Without an item nothing starts.
    converter().convert(options());
    EXPECT_EQ(converter().statusName(), QStringLiteral("idle"));

    // Cleared while converting: idle at once, and the late result changes nothing.
    converter().setFile(QUrl::fromLocalFile(image(QStringLiteral("first.png"))));
    converter().convert(options());
    converter().clear();
    EXPECT_EQ(converter().statusName(), QStringLiteral("idle"));
    EXPECT_FALSE(converter().hasItem());
    // The status is already idle, so the part of the wait that matters is the one for the service.
    // Its stale result may still be queued afterwards, and the events are processed to prove that
    // it is dropped on arrival.
    ASSERT_TRUE(setup.waitForResult());
    // The service posts its result from its thread: it lands here.
    QCoreApplication::processEvents();
    EXPECT_EQ(converter().statusName(), QStringLiteral("idle"));

    // A new file while converting: the old result never lands.
    converter().setFile(QUrl::fromLocalFile(image(QStringLiteral("second.png"))));
    converter().convert(options());
    // Choosing a file makes a new ID even for the same path, so a result for the earlier choice
    // can be told from one for the current item.
    const QUuid firstChoice = converter().item()->id;
    converter().setFile(QUrl::fromLocalFile(image(QStringLiteral("second.png"))));
    EXPECT_NE(converter().item()->id, firstChoice) << "the same file chosen again is a new choice";
    EXPECT_EQ(converter().statusName(), QStringLiteral("idle"));
    ASSERT_TRUE(setup.waitForResult());
    // The service posts its result from its thread: it lands here.
    QCoreApplication::processEvents();
    EXPECT_EQ(converter().statusName(), QStringLiteral("idle"));

    // A second request while converting is dropped; the first lands.
    converter().selectFormat(QStringLiteral("bmp"));
    converter().convert(options());
    // Selecting zip during the conversion must not cancel it or let the second convert() start.
    // The written BMP and the absent zip together show that the first request ran on undisturbed.
    converter().selectFormat(QStringLiteral("zip"));
    converter().convert(options());
    ASSERT_TRUE(setup.waitForResult());
    EXPECT_EQ(converter().status(),
        FileConverterStatus::converted(QUrl::fromLocalFile(file(QStringLiteral("second-converted.bmp")))));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("second-converted.zip"))));
}

TEST_F(FileConverterViewModelTest, AMissingFileIsRefusedAndAFolderIsOfferedArchivesOnly)
{
    // The refusal is an exception, and it must leave the item chosen before it in place.
    converter().setFile(QUrl::fromLocalFile(image(QStringLiteral("kept.png"))));
    try {
        converter().setFile(QUrl::fromLocalFile(file(QStringLiteral("gone.png"))));
        ADD_FAILURE() << "a missing file was taken";
    } catch (const FileConverterError& error) {
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.message(), QStringLiteral("Choose a file or folder to convert."));
    }
    EXPECT_EQ(converter().displayName(), QStringLiteral("kept.png"));

    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Holiday.photos")));
    // The trailing slash must not empty the display name. The folder's dotted name still yields
    // the extension PHOTOS, but a folder is of the generic kind and is offered zip, tar and
    // tarGzip, without gzip. JPEG is not among them, so the selection moves to zip.
    converter().setFile(QUrl::fromLocalFile(file(QStringLiteral("Holiday.photos/"))));
    const FileConverterItem item = *converter().item();
    EXPECT_TRUE(item.isDirectory);
    EXPECT_EQ(item.displayName, QStringLiteral("Holiday.photos"));
    EXPECT_EQ(item.fileExtension, QStringLiteral("PHOTOS"));
    EXPECT_EQ(item.mediaKind, FileConverterMediaKind::generic);
    EXPECT_EQ(converter().availableFormats(),
        (QList {FileConverterOutputFormat::zip, FileConverterOutputFormat::tar, FileConverterOutputFormat::tarGzip}));
    EXPECT_EQ(converter().selectedFormat(), FileConverterOutputFormat::zip);

    converter().clear();
    using Format = FileConverterOutputFormat;
    // Without an item the list is the wide one, image formats and gzip included.
    EXPECT_EQ(converter().availableFormats(),
        (QList {Format::png, Format::jpeg, Format::heic, Format::webp, Format::avif, Format::tiff, Format::gif,
            Format::bmp, Format::pdf, Format::zip, Format::tar, Format::tarGzip, Format::gzip}));
    EXPECT_EQ(converter().selectedFormat(), FileConverterOutputFormat::zip) << "a clear keeps the format";
    // The entries are maps for the views, in the same order as availableFormats(): the first
    // carries the title PNG, the last the format gzip.
    const QVariantList entries = converter().availableFormatEntries();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.constFirst().toMap().value(QStringLiteral("title")), QStringLiteral("PNG"));
    EXPECT_EQ(entries.constLast().toMap().value(QStringLiteral("format")), QStringLiteral("gzip"));
}

TEST_F(FileConverterViewModelTest, TheOpenDialogOffersFilesOrAFolderAndAFailedPickShowsWhy)
{
    // Three answers for three dialogs: a picture that exists, a path that was never written, and a
    // cancel.
    setup.openPanel->answers
        = {image(QStringLiteral("picked.png")), file(QStringLiteral("vanished.png")), std::nullopt};
    converter().chooseFileFromFinder();
    ASSERT_EQ(setup.openPanel->requests.size(), 1U);
    // This reference points into the chooser's vector, which may move its elements when the next
    // request is added, so it is used only before the second dialog.
    const OpenFileChooser::Request& request = setup.openPanel->requests.front();
    EXPECT_EQ(request.title, QStringLiteral("Choose a file to convert"));
    EXPECT_EQ(request.acceptLabel, QStringLiteral("Choose"));
    EXPECT_TRUE(request.allowsFolders);
    ASSERT_EQ(request.nameFilters.size(), 5);
    EXPECT_TRUE(request.nameFilters.at(1).startsWith(QStringLiteral("Images (*.png *.jpg")));
    EXPECT_TRUE(request.nameFilters.at(4).contains(QStringLiteral("*.7z")));
    EXPECT_EQ(converter().displayName(), QStringLiteral("picked.png"));

    // Through the dialog a missing file becomes a failed status instead of an exception, and the
    // earlier item stays. The cancel after it leaves that failure showing.
    converter().chooseFileFromFinder();
    EXPECT_EQ(converter().status(), FileConverterStatus::failed(QStringLiteral("Choose a file or folder to convert.")));
    EXPECT_EQ(converter().displayName(), QStringLiteral("picked.png"));
    // Cancelled: nothing changes.
    converter().chooseFileFromFinder();
    EXPECT_EQ(converter().statusName(), QStringLiteral("failed"));
}

} // namespace
} // namespace larkspire
