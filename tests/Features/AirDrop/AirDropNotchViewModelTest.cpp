/*
 * Drives the AirDrop view model by itself, with no controller, files or windows. Drag events and
 * zone changes go into one list of texts, so that their order relative to each other can be
 * checked. Time is a manual scheduler that moves when a test advances it, which lets the tests
 * step to just before and just after a result clears. Transfers are told apart by id, and several
 * tests send results under an id that is no longer, or never was, the current one.
 */
#include "Features/AirDrop/AirDropNotchViewModel.h"

#include "Foundation/ManualScheduler.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <QDir>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace larkspire;

namespace {

// Everything the view model publishes, in order, as text.
class AirDropNotchViewModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        subscriptions.add(viewModel.event.subscribe(nullptr,
            [this](const std::optional<AirDropEvent>& event) {
                if (event) {
                    published.append(event == AirDropEvent::dragStarted ? QStringLiteral("started")
                            : event == AirDropEvent::dragEnded          ? QStringLiteral("ended")
                                                                        : QStringLiteral("dropped"));
                }
            },
            {.dropFirst = true}));
        subscriptions.add(viewModel.targetedDropTarget.subscribe(nullptr,
            [this](const std::optional<DragAndDropTarget>& zone) {
                // Leaving a zone is recorded as well, as "zone:none", whereas an empty event above
                // is passed over.
                published.append(QStringLiteral("zone:") + (zone ? rawValue(*zone) : QStringLiteral("none")));
            },
            {.dropFirst = true}));
    }
    // Starts a transfer and returns its id, which is needed to complete, fail or abandon it. The
    // view model gets just the URLs, so the files need not exist.
    QUuid begin(const QList<QUrl>& urls = {QUrl::fromLocalFile(QStringLiteral("/tmp/report.pdf"))})
    {
        const QUuid id = QUuid::createUuid();
        viewModel.beginTransfer(id, urls);
        return id;
    }
    QString status() const { return viewModel.transferStatus(); }

    // Declared before the view model, which is constructed with it; the subscriptions come after
    // both and so end first.
    ManualScheduler scheduler;
    AirDropNotchViewModel viewModel {scheduler};
    SubscriptionBag subscriptions;
    QStringList published;
};

} // namespace

TEST_F(AirDropNotchViewModelTest, ADragPublishesOneStartAndOneEndOrOneDrop)
{
    viewModel.setDraggingFile(true);
    viewModel.setDraggingFile(true);
    viewModel.setTargetedDropTarget(DragAndDropTarget::tray);
    viewModel.setTargetedDropTarget(DragAndDropTarget::tray);
    // Ending a drag clears its zone before it publishes the end, and a second call adds nothing.
    viewModel.setDraggingFile(false);
    viewModel.setDraggingFile(false);
    EXPECT_EQ(published, (QStringList {u"started"_s, u"zone:tray"_s, u"zone:none"_s, u"ended"_s}));

    published.clear();
    // The zone is already empty here, yet the drop publishes "zone:none" again before "dropped".
    // The reset after it finds no drag and stays silent.
    viewModel.handleSuccessfulDrop();
    viewModel.setDraggingFile(false);
    EXPECT_EQ(published, (QStringList {u"zone:none"_s, u"dropped"_s})) << "a drop with no drag still drops, once";
}

TEST_F(AirDropNotchViewModelTest, AResultClearsAfterItsTimeAndOnlyItsOwnTransfer)
{
    const QUuid first = begin(
        {QUrl::fromLocalFile(u"/tmp/a.png"_s), QUrl::fromLocalFile(u"/tmp/b.png"_s), QUrl::fromLocalFile(u"/tmp/c"_s)});
    // Several files are titled by their number, a single one by its file name.
    EXPECT_EQ(viewModel.transferTitle(), u"3 items"_s);
    viewModel.completeTransfer(QUuid::createUuid());
    EXPECT_EQ(status(), u"transferring"_s) << "another id changes nothing";
    viewModel.completeTransfer(first);
    EXPECT_EQ(status(), u"completed"_s);
    // The two steps enclose the time a success is shown: still there after 2.4 seconds, gone after
    // 2.6.
    scheduler.advance(2.4);
    EXPECT_TRUE(viewModel.hasTransfer());
    scheduler.advance(0.2);
    EXPECT_FALSE(viewModel.hasTransfer());

    const QUuid failed = begin();
    EXPECT_EQ(viewModel.transferTitle(), u"report.pdf"_s);
    EXPECT_EQ(viewModel.transferFileExtension(), u"PDF"_s);
    viewModel.failTransfer(failed, u"AirDrop service is not available on this computer."_s);
    EXPECT_EQ(
        viewModel.activeTransfer.value()->status.message, u"AirDrop service is not available on this computer."_s);
    viewModel.abandonTransfer(failed);
    EXPECT_EQ(status(), u"failed"_s) << "a shown result stays until it clears";
    // A failure stays longer than a success: still there after 2.9 seconds, gone after 3.1.
    scheduler.advance(2.9);
    EXPECT_TRUE(viewModel.hasTransfer());
    scheduler.advance(0.2);
    EXPECT_FALSE(viewModel.hasTransfer());
}

TEST_F(AirDropNotchViewModelTest, ANewShareIsNeverClearedByAnEarlierResultsTimer)
{
    const QUuid first = begin();
    viewModel.completeTransfer(first);
    scheduler.advance(1);
    const QUuid second = begin();
    // The clock now stands at 3 seconds, past the moment at which the first result, completed at
    // 0, would have cleared; the second share, begun at 1, must still be there.
    scheduler.advance(2);
    ASSERT_TRUE(viewModel.hasTransfer());
    EXPECT_EQ(viewModel.activeTransfer.value()->id, second);
    viewModel.failTransfer(first, u"late"_s);
    EXPECT_EQ(status(), u"transferring"_s) << "the older share's late result";
    viewModel.abandonTransfer(second);
    EXPECT_FALSE(viewModel.hasTransfer()) << "abandoned while transferring: gone at once";
}

// The expanded share shows the first file's type icon: a theme of the test's
// own has the text icon only, so a picture first gets none (the view's
// document symbol).
TEST_F(AirDropNotchViewModelTest, TheTransferShowsTheIconOfItsFirstFilesType)
{
    larkspire::testing::TemporaryFolder icons;
    ASSERT_TRUE(QDir().mkpath(icons.file(u"ShareTest/16x16/mimetypes"_s)));
    // A minimal icon theme: the lookup finds a folder through the Directories entry and the
    // section of the same name. Its one icon is 16 pixels wide, as Size says.
    larkspire::testing::writeFile(icons.file(u"ShareTest/index.theme"_s),
        "[Icon Theme]\nName=ShareTest\nDirectories=16x16/mimetypes\n\n[16x16/mimetypes]\nSize=16\nType=Fixed\n");
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(Qt::gray);
    ASSERT_TRUE(glyph.save(icons.file(u"ShareTest/16x16/mimetypes/text-plain.png"_s)));
    // The icon theme belongs to the whole process, so it is saved here and put back at the end.
    // The checks in between are EXPECTs, which do not return early; an ASSERT that failed there
    // would leave the test's theme to later tests.
    const QString theme = QIcon::themeName();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({icons.path()});
    QIcon::setThemeName(u"ShareTest"_s);

    EXPECT_TRUE(viewModel.transferFirstFileIcon().isEmpty()) << "no transfer";
    // Neither file is written, so the type has to come from the name.
    const QUrl notes = QUrl::fromLocalFile(icons.file(u"notes.txt"_s));
    const QUrl photo = QUrl::fromLocalFile(icons.file(u"photo.png"_s));
    begin({notes, photo});
    EXPECT_EQ(viewModel.transferFirstFileIcon(), u"image://themeIcon/text-plain"_s);
    // Begins while the other transfer still runs and replaces it. The text file in second place
    // does have an icon, which must not be used.
    begin({photo, notes});
    EXPECT_TRUE(viewModel.transferFirstFileIcon().isEmpty()) << viewModel.transferFirstFileIcon().toStdString();

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(theme);
}
