/*
 * Drives the tray's view model against an in-memory settings store and real files. The view model
 * holds the items, hands changed lists to a callback and writes them encoded under one defaults
 * key; a second view model over the same store and folder plays a restart. Copies and moves run as
 * storage work whose completion arrives through the main loop, so a test first calls
 * waitForStorage and then processes events. The last tests put a FileTrayItemsModel on top of the
 * tray and check which picture, thumbnail or icon a tile gets, and when it is asked for.
 */
#include "Features/FileTray/FileTrayViewModel.h"
#include "Features/FileTray/FileTrayBookmark.h"
#include "Features/FileTray/FileTrayItemsModel.h"
#include "Features/FileTray/FileTrayStoredList.h"
#include "Platform/InactiveFileThumbnails.h"

#include "FileTrayTestSupport.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/LogRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace larkspire;
using namespace larkspire::testing;

namespace {

// The desktop's thumbnails as the test answers them: each request waits for `answer`.
class AnsweredFileThumbnails final : public FileThumbnails {
public:
    // Keeps the callback instead of calling it, so the test can look at the model before the
    // answer comes. A second request for the same path replaces the waiting callback but is still
    // recorded in asked. The context object is ignored, so nothing here drops a callback when its
    // owner ends.
    void requestThumbnail(const QString& filePath, int pixelSize, const QObject*, Ready ready) override
    {
        asked.append(filePath);
        pixelSizes.append(pixelSize);
        pending.insert(filePath, std::move(ready));
    }
    // The path must have been requested before. Taking the callback out means that one request
    // gets one answer.
    void answer(const QString& filePath, const QString& imagePath) { pending.take(filePath)(imagePath); }

    // Holds the requests in order, repeats included, which is how a test proves that a file was
    // asked for once.
    QStringList asked;
    QList<int> pixelSizes;
    QHash<QString, Ready> pending;
};

class FileTrayViewModelTest : public ::testing::Test {
protected:
    // Each call builds a new view model over the same defaults and folder, so calling it after an
    // earlier tray has ended plays a restart. The trays are local to the test bodies and therefore
    // end before the fixture's members.
    std::unique_ptr<FileTrayViewModel> makeTray()
    {
        return std::make_unique<FileTrayViewModel>(defaults, folders.rootURL());
    }
    QByteArray stored() const { return defaults.storedValue(FileTrayStoredList::defaultsKey()).toByteArray(); }
    // A stored value that does not decode gives an empty list, so a test has to check the size or
    // know that something was stored before it reads an element.
    QList<FileTrayStoredItem> storedItems() const
    {
        return FileTrayStoredList::decode(stored()).value_or(QList<FileTrayStoredItem> {});
    }

    FileTrayFolders folders;
    InMemoryUserDefaults defaults;
};

// Starts one storage operation and returns what its completion reported, with std::nullopt for
// success. waitForStorage alone is not enough, because the completion still has to be delivered by
// the event loop. If it never comes, the result is also std::nullopt, but a test failure has been
// recorded by then.
std::optional<FileTrayStorageError> trayWaitedCompletion(
    FileTrayViewModel& tray, const std::function<void(FileTrayViewModel::Completion)>& start)
{
    bool finished = false;
    std::optional<FileTrayStorageError> result;
    start([&](const std::optional<FileTrayStorageError>& error) {
        finished = true;
        result = error;
    });
    tray.waitForStorage();
    EXPECT_TRUE(waitForTray([&] { return finished; }));
    return result;
}

} // namespace

TEST_F(FileTrayViewModelTest, AddingKeepsOneItemPerFileAndSkipsWhatIsNoLocalFile)
{
    auto tray = makeTray();
    QList<QList<FileTrayItem>> changes;
    tray->setOnItemsChange([&](const QList<FileTrayItem>& items) { changes.append(items); });
    // The callback gets the current, still empty list as soon as it is set, so later counts start
    // from 1.
    ASSERT_EQ(changes.size(), 1) << "called at once";

    const QUrl file = folders.userFile(u"a.txt"_s);
    ASSERT_EQ(::symlink(QFile::encodeName(folders.user(u"a.txt"_s)).constData(),
                  QFile::encodeName(folders.user(u"alias.txt"_s)).constData()),
        0);
    // Six URLs become two items. The link, the "./" spelling and the repeat are all a.txt, and the
    // web address is no local file. The missing file is kept and shown as unavailable. The whole
    // batch is published once, which brings the count from 1 to 2.
    tray->add({file, QUrl::fromLocalFile(folders.user(u"alias.txt"_s)), QUrl::fromLocalFile(folders.user(u"./a.txt"_s)),
        file, QUrl(u"https://example.com/a.txt"_s), QUrl::fromLocalFile(folders.user(u"missing.txt"_s))});
    ASSERT_EQ(tray->count(), 2);
    EXPECT_EQ(tray->items().at(0).url, file);
    EXPECT_EQ(tray->items().at(1).metadataSummary(), u"File unavailable");
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(storedItems().size(), 2);

    // The key is removed so that any write by the next call would show.
    defaults.removeValue(FileTrayStoredList::defaultsKey());
    tray->add({file, QUrl(u"https://example.com/b"_s)});
    EXPECT_EQ(changes.size(), 2) << "nothing new: nothing published";
    EXPECT_FALSE(defaults.storedValue(FileTrayStoredList::defaultsKey()).isValid()) << "and nothing written";

    // A link counts as the file it leads to. An empty list gives false, although "all of none"
    // might suggest true, and one unlisted file is enough for false.
    EXPECT_TRUE(tray->containsAll({QUrl::fromLocalFile(folders.user(u"alias.txt"_s))}));
    EXPECT_FALSE(tray->containsAll({}));
    EXPECT_FALSE(tray->containsAll({file, folders.userFile(u"b.txt"_s)}));
}

TEST_F(FileTrayViewModelTest, ANameThatIsNoUTF8IsSkippedAndLogged)
{
    auto tray = makeTray();
    LogRecorder log("larkspire.feature.filetray");
    QUrl invalid = QUrl::fromLocalFile(folders.user(u"x"_s));
    // Replaces the final "x" with the escaped byte FF, which cannot occur in UTF-8. The path is
    // taken and set in encoded form, because a decoded string could not carry that byte.
    invalid.setPath(invalid.path(QUrl::FullyEncoded).chopped(1) + u"%FF.txt"_s, QUrl::TolerantMode);
    tray->add({invalid});
    EXPECT_TRUE(tray->isEmpty());
    EXPECT_TRUE(log.contains(u"not UTF-8"_s));
}

TEST_F(FileTrayViewModelTest, TheTrayComesBackAfterARestartWithFreshBookmarksForRenamedFiles)
{
    const QUrl kept = folders.userFile(u"kept.txt"_s);
    const QUrl renamed = folders.userFile(u"draft.txt"_s);
    {
        // The inner scope ends the first tray, so the rename below happens while no tray is
        // running. The selection is made to show that it does not come back.
        auto tray = makeTray();
        tray->add({kept, renamed});
        tray->selectAll();
    }
    const QByteArray before = stored();
    ASSERT_TRUE(QFile::rename(folders.user(u"draft.txt"_s), folders.user(u"final.txt"_s)));

    auto tray = makeTray();
    int calls = 0;
    ASSERT_EQ(tray->count(), 2);
    EXPECT_TRUE(tray->selectedItemIDs().isEmpty());
    // The stored path is out of date, and the item gets its new URL from the bookmark.
    EXPECT_EQ(tray->items().at(1).url, QUrl::fromLocalFile(folders.user(u"final.txt"_s)));
    EXPECT_EQ(FileTrayBookmark::resolve(*tray->items().at(1).bookmarkData)->isStale, false) << "made anew";
    // The new path and bookmark exist in memory only; they reach the store with the next change,
    // here the removal further down.
    EXPECT_EQ(stored(), before) << "the restore writes nothing";
    tray->setOnItemsChange([&](const QList<FileTrayItem>&) { ++calls; });
    tray->selectAll();
    tray->remove(tray->items().at(0));
    // Both items were selected. Removing one also takes its id out of the selection, so no id
    // without an item stays behind.
    EXPECT_EQ(tray->selectedItemIDs(), QSet<QUuid>({tray->items().at(0).id}));
    EXPECT_EQ(storedItems().first().path, folders.user(u"final.txt"_s));
    // One call came when the callback was set and one with the removal. Selecting is not a change
    // of the items and adds none.
    EXPECT_EQ(calls, 2);
}

TEST_F(FileTrayViewModelTest, AnUnreadableStoredTrayIsBackedUpBeforeItsKeyGoesAndNoFileIsDeleted)
{
    // A file in the tray folder that no readable list mentions. With the list lost, it cannot be
    // told apart from a file the user still wants, so it has to stay.
    writeFile(folders.stored(u"copy.txt"_s), "owned");
    // The unknown policy "shred" makes the whole list unreadable, although the JSON itself is well
    // formed.
    const QByteArray unreadable
        = R"([{"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","path":"/a","removalPolicy":"shred"}])";
    defaults.setValue(FileTrayStoredList::defaultsKey(), unreadable);

    auto tray = makeTray();
    EXPECT_TRUE(tray->isEmpty());
    EXPECT_FALSE(defaults.storedValue(FileTrayStoredList::defaultsKey()).isValid());
    // The backup lies beside the tray folder, not in it, where it would count as an untracked file
    // and go with the next clean-up.
    const QStringList backups
        = QDir(folders.temporary.file(u"Larkspire"_s)).entryList({u"FileTray-unreadable-*.json"_s});
    ASSERT_EQ(backups.size(), 1);
    QFile backup(folders.temporary.file(u"Larkspire/"_s + backups.first()));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), unreadable);
    EXPECT_TRUE(QFileInfo::exists(folders.stored(u"copy.txt"_s)));
}

TEST_F(FileTrayViewModelTest, RemovingAppliesThePolicyOfTheListedItemOnlyInsideTheFolder)
{
    // The Trash of $XDG_DATA_HOME, on the folder's file system.
    ASSERT_TRUE(QDir().mkpath(folders.temporary.file(u"data"_s)));
    // The variable holds for the whole process, so it is unset again at the end of the test.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folders.temporary.file(u"data"_s)));
    writeFile(folders.stored(u"copy.txt"_s), "copy");
    writeFile(folders.stored(u"moved.txt"_s), "moved");
    writeFile(folders.stored(u"untracked.txt"_s), "untracked");
    const QUrl outside = folders.userFile(u"outside.txt"_s);
    const QUrl reference = folders.userFile(u"reference.txt"_s);
    const QUuid copyID = QUuid::createUuid();
    const QUuid movedID = QUuid::createUuid();
    const QUuid outsideID = QUuid::createUuid();
    // Written straight to the store because add creates references; restoring a list is the direct
    // way to get items with the other policies.
    defaults.setValue(FileTrayStoredList::defaultsKey(),
        FileTrayStoredList::encode({
            {copyID, folders.stored(u"copy.txt"_s), FileTrayRemovalPolicy::deleteCopy, {}, {}},
            {movedID, folders.stored(u"moved.txt"_s), FileTrayRemovalPolicy::trashMovedOriginal, {}, {}},
            {outsideID, folders.user(u"outside.txt"_s), FileTrayRemovalPolicy::deleteCopy, {}, {}},
        }));
    auto tray = makeTray();
    tray->add({reference});
    ASSERT_EQ(tray->count(), 4);

    // Copied by value, so that it can be passed to remove a second time after the tray has dropped
    // the item.
    const FileTrayItem copy = *tray->item(copyID);
    tray->remove(copy);
    EXPECT_FALSE(QFileInfo::exists(folders.stored(u"copy.txt"_s)));
    writeFile(folders.stored(u"copy.txt"_s), "a newer file of that name");
    // The id is no longer listed, so the call does nothing. Going by the item's path instead would
    // delete the newer file that now has that name.
    tray->remove(copy);
    EXPECT_TRUE(QFileInfo::exists(folders.stored(u"copy.txt"_s))) << "a stale second click deletes nothing";

    // The policy says deleteCopy, but the file lies outside the tray folder. Location overrules
    // the policy, which protects the user's files from a wrong or old entry.
    tray->remove(*tray->item(outsideID));
    EXPECT_TRUE(QFileInfo::exists(outside.toLocalFile())) << "outside the folder: only forgotten";

    tray->setSelectedItemIDs({movedID});
    tray->removeSelectedItems();
    EXPECT_FALSE(QFileInfo::exists(folders.stored(u"moved.txt"_s)));
    // Moved to the Trash instead of deleted, as trashMovedOriginal asks; "Trash/files" below the
    // data folder is the place the freedesktop.org Trash layout uses.
    EXPECT_TRUE(QFileInfo::exists(folders.temporary.file(u"data/Trash/files/moved.txt"_s)));

    // The removal above has emptied the selection, so this second call finds nothing to do.
    tray->removeSelectedItems();
    EXPECT_EQ(tray->count(), 1) << "nothing selected: nothing removed";
    // Also clears files in the folder that no item lists, here untracked.txt, while the referenced
    // file outside is just forgotten. The store then holds an empty array; the key itself stays.
    tray->removeAll();
    EXPECT_TRUE(tray->isEmpty());
    EXPECT_TRUE(QFileInfo::exists(reference.toLocalFile()));
    EXPECT_FALSE(QFileInfo::exists(folders.stored(u"untracked.txt"_s)));
    EXPECT_EQ(stored(), "[]");
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(FileTrayViewModelTest, KeepingACopyTurnsAReferenceIntoTheTraysOwnCopyOnce)
{
    auto tray = makeTray();
    tray->add({folders.userFile(u"photo.png"_s, "png")});
    const QUuid id = tray->items().first().id;

    int completions = 0;
    // A success counts 1 and a failure 100, so a total of 2 can only mean two successes.
    tray->keepCopy(id, [&](const std::optional<FileTrayStorageError>& error) { completions += error ? 100 : 1; });
    // The second request comes while the first is still open. Both completions are called, but
    // just one copy may be made, which the file count below checks.
    tray->keepCopy(id, [&](const std::optional<FileTrayStorageError>& error) { completions += error ? 100 : 1; });
    tray->waitForStorage();
    ASSERT_TRUE(waitForTray([&] { return completions == 2; }));
    const FileTrayItem copy = *tray->item(id);
    EXPECT_EQ(copy.removalPolicy, FileTrayRemovalPolicy::deleteCopy);
    EXPECT_EQ(copy.url, QUrl::fromLocalFile(folders.stored(u"photo.png"_s)));
    // The item now owns its file inside the folder, so it no longer needs a bookmark to find it
    // again.
    EXPECT_FALSE(copy.bookmarkData);
    EXPECT_EQ(QDir(folders.root()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(trayWaitedCompletion(*tray, [&](auto done) { tray->keepCopy(id, done); }), std::nullopt)
        << "a copy is kept once";
    // An id that is not in the tray completes without an error, so a caller still gets its
    // completion when the item has gone in the meantime.
    EXPECT_EQ(trayWaitedCompletion(*tray, [&](auto done) { tray->keepCopy(QUuid::createUuid(), done); }), std::nullopt);

    tray->add({folders.userFile(u"second.txt"_s)});
    const FileTrayItem second = tray->items().last();
    bool finished = false;
    tray->keepCopy(second.id, [&](const auto&) { finished = true; });
    // The item goes before the copy has been reported back. With no item left to own it, the copy
    // has to be deleted, and the completion is called all the same.
    tray->remove(second);
    tray->waitForStorage();
    ASSERT_TRUE(waitForTray([&] { return finished; }));
    EXPECT_FALSE(QFileInfo::exists(folders.stored(u"second.txt"_s))) << "removed during the copy: the copy goes";

    // The file was never created. The tray lists it anyway, the copy fails with ENOENT, and the
    // item stays the reference it was.
    tray->add({QUrl::fromLocalFile(folders.user(u"vanishing.txt"_s))});
    const std::optional<FileTrayStorageError> failure
        = trayWaitedCompletion(*tray, [&](auto done) { tray->keepCopy(tray->items().last().id, done); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->errorNumber(), ENOENT);
    EXPECT_EQ(tray->items().last().removalPolicy, FileTrayRemovalPolicy::reference);
}

// As the program quits, the tray ends while it copies a large file and while
// a received file waits to be moved: the copy stops, the move is listed, and
// nothing in the folder is left unlisted or half written.
TEST_F(FileTrayViewModelTest, EndingWhileItCopiesAndMovesLeavesEveryFileInItsFolderListedAndWhole)
{
    auto tray = makeTray();
    const QString large = folders.user(u"disk.img"_s);
    writeFile(large, {});
    // 1 GiB, so that the copy is likely to be under way still when the tray ends. The cast comes
    // before the shift so that the arithmetic is done in off_t.
    constexpr off_t largeSize = off_t(1) << 30;
    ASSERT_EQ(::truncate(QFile::encodeName(large).constData(), largeSize), 0) << "sparse: it takes no room";
    tray->add({QUrl::fromLocalFile(large)});
    bool called = false;
    tray->keepCopy(tray->items().first().id, [&](const auto&) { called = true; });
    tray->addReceivedFiles({folders.userFile(u"pasted.png"_s, "png")}, [&](const auto&) { called = true; });
    // Destroyed without waitForStorage, so the destructor itself has to settle both operations and
    // store the result.
    tray.reset();

    EXPECT_FALSE(called) << "no one is told as the tray ends";
    // Keyed by path, so two items with one path would collapse and fail the count of 2 below.
    QHash<QString, FileTrayStoredItem> listed;
    for (const FileTrayStoredItem& item : storedItems()) {
        listed.insert(item.path, item);
    }
    ASSERT_EQ(listed.size(), 2) << stored().toStdString();
    EXPECT_TRUE(listed.contains(folders.stored(u"pasted.png"_s))) << "the moved file is listed";
    // Hidden entries are listed too, so a staging folder left by the stopped copy would appear
    // here and fail the lookup.
    const QStringList entries = QDir(folders.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        SCOPED_TRACE(name.toStdString());
        const auto item = listed.constFind(folders.stored(name));
        ASSERT_NE(item, listed.constEnd()) << "in the folder but not in the tray";
        EXPECT_EQ(item->removalPolicy, FileTrayRemovalPolicy::deleteCopy);
        // Whether the copy finishes first is a matter of timing. If it did, it must have the full
        // size; if it was stopped, nothing of this name may be here.
        if (name == u"disk.img") {
            EXPECT_EQ(QFileInfo(folders.stored(name)).size(), largeSize) << "a listed copy is whole";
        }
    }
    // Both outcomes are accepted: the item still points to the user's file, or it already points
    // to the finished copy.
    EXPECT_TRUE(listed.contains(large) || listed.contains(folders.stored(u"disk.img"_s)));
    EXPECT_EQ(QFileInfo(large).size(), largeSize) << "the user's file stays";
}

TEST_F(FileTrayViewModelTest, ReceivedFilesMoveIntoTheFolderAsTheTraysOwn)
{
    auto tray = makeTray();
    const QUrl received = folders.userFile(u"received.png"_s);
    EXPECT_EQ(trayWaitedCompletion(*tray, [&](auto done) { tray->addReceivedFiles({received}, done); }), std::nullopt);
    ASSERT_EQ(tray->count(), 1);
    // Received files become the tray's own, so removing the item later deletes the file. They are
    // moved, not copied, and the source is gone afterwards.
    EXPECT_EQ(tray->items().first().removalPolicy, FileTrayRemovalPolicy::deleteCopy);
    EXPECT_EQ(tray->items().first().url, QUrl::fromLocalFile(folders.stored(u"received.png"_s)));
    EXPECT_FALSE(QFileInfo::exists(received.toLocalFile()));

    // Passes an item with the deleteCopy policy, which this call has to leave alone.
    tray->forgetMovedOutItems(tray->items());
    EXPECT_EQ(tray->count(), 1) << "only moved originals are forgotten";
}

TEST_F(FileTrayViewModelTest, RelinkingFollowsARenamedReferenceUnlessAnotherItemShowsThatFile)
{
    auto tray = makeTray();
    tray->add({folders.userFile(u"a.txt"_s), folders.userFile(u"b.txt"_s)});
    ASSERT_TRUE(QFile::rename(folders.user(u"a.txt"_s), folders.user(u"a renamed.txt"_s)));
    // The rename took place while the tray was running, and the item keeps the old path until this
    // call resolves its bookmark. The new path is stored as well.
    tray->relinkMovedReferences();
    EXPECT_EQ(tray->items().at(0).url, QUrl::fromLocalFile(folders.user(u"a renamed.txt"_s)));
    EXPECT_EQ(storedItems().at(0).path, folders.user(u"a renamed.txt"_s));

    tray->add({folders.userFile(u"c.txt"_s)});
    const QByteArray cBookmark = *tray->items().at(2).bookmarkData;
    ASSERT_TRUE(QFile::rename(folders.user(u"c.txt"_s), folders.user(u"c2.txt"_s)));
    // The renamed file is added under its new name, so it now has an item of its own beside the
    // one for c.txt.
    tray->add({QUrl::fromLocalFile(folders.user(u"c2.txt"_s))});
    const QByteArray before = stored();
    // The bookmark of c.txt leads to c2.txt, which another item already shows. Following it would
    // list one file twice, so the item keeps its old URL and bookmark, and the store is not
    // changed.
    tray->relinkMovedReferences();
    EXPECT_EQ(tray->items().at(2).url, QUrl::fromLocalFile(folders.user(u"c.txt"_s)));
    EXPECT_EQ(stored(), before) << "nothing changed";
    EXPECT_EQ(tray->items().at(2).bookmarkData, cBookmark);
}

TEST_F(FileTrayViewModelTest, MetadataIsStoredOnTheItemAndPersisted)
{
    auto tray = makeTray();
    tray->add({folders.userFile(u"a.png"_s)});
    FileShelfMetadata metadata;
    metadata.contentTypeIdentifier = u"public.png"_s;
    metadata.ocrStatus = FileShelfOCRStatus::noText;
    tray->setMetadata(metadata, tray->items().first().id);
    // An unknown id is ignored, so metadata that arrives after its item was removed does no harm.
    tray->setMetadata(metadata, QUuid::createUuid());
    EXPECT_EQ(tray->items().first().metadata, metadata);
    EXPECT_EQ(storedItems().first().metadata, metadata);
    // There is no byte count, and noText adds no words, so the type is all that is left.
    EXPECT_EQ(tray->items().first().metadataSummary(), u"PNG");
}

TEST_F(FileTrayViewModelTest, ATileShowsAPictureOnlyForARegularFileAndRereadsItOnlyWhenItChanged)
{
    auto tray = makeTray();
    const QString pipe = folders.user(u"pipe.png"_s);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pipe).absolutePath()));
    // The name promises a picture, but opening a FIFO to read it could block. The model therefore
    // has to look at the kind of file and not at the name alone.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString photo = folders.user(u"photo.png"_s);
    ASSERT_TRUE(picture.save(photo));
    tray->add({QUrl::fromLocalFile(pipe), QUrl::fromLocalFile(photo)});
    ASSERT_EQ(tray->count(), 2);
    InactiveFileThumbnails noThumbnails;
    FileTrayItemsModel model(*tray, noThumbnails);
    const auto isImage = [&model](int row) { return model.data(model.index(row), FileTrayItemsModel::isImageRole); };
    EXPECT_EQ(isImage(0), QVariant(false)) << "a FIFO with a picture's name";
    EXPECT_EQ(isImage(1), QVariant(true));

    // Rewritten as text: the next rebuild, a selection click, reads it anew.
    writeFile(photo, "no picture any more");
    tray->toggleSelection(tray->items().at(1));
    // The name still ends in .png, so the answer comes from the contents. The file changed, and
    // that makes the model read it again.
    EXPECT_EQ(isImage(1), QVariant(false));
}

TEST_F(FileTrayViewModelTest, TheRowsFollowTheTrayFileByFileAndGiveEachItsPictureOrItsTypesIcon)
{
    // An icon theme of the test's own, with the generic text icon: under the
    // offscreen platform Qt looks for themes nowhere but where it is told.
    TemporaryFolder icons;
    ASSERT_TRUE(QDir().mkpath(icons.file(u"TrayTest/16x16/mimetypes"_s)));
    writeFile(icons.file(u"TrayTest/index.theme"_s),
        "[Icon Theme]\nName=TrayTest\nDirectories=16x16/mimetypes\n\n[16x16/mimetypes]\nSize=16\nType=Fixed\n");
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(Qt::gray);
    ASSERT_TRUE(glyph.save(icons.file(u"TrayTest/16x16/mimetypes/text-x-generic.png"_s)));
    // Theme name and search paths are global to the application, so they are kept here and put
    // back at the end.
    const QString theme = QIcon::themeName();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({icons.path()});
    QIcon::setThemeName(u"TrayTest"_s);
    auto tray = makeTray();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // userFile first writes plain text at this path; the save below replaces it with a real
    // picture.
    const QString photo = folders.userFile(u"photo.png"_s).toLocalFile();
    ASSERT_TRUE(picture.save(photo));
    tray->add({folders.userFile(u"notes.txt"_s), QUrl::fromLocalFile(photo)});
    InactiveFileThumbnails noThumbnails;
    FileTrayItemsModel model(*tray, noThumbnails);
    const auto role = [&model](int row, int name) { return model.data(model.index(row), name).toString(); };
    // A tile offers a thumbnail source or leaves it empty and offers an icon source instead. The
    // text file gets the icon and the PNG its own picture.
    EXPECT_TRUE(role(0, FileTrayItemsModel::thumbnailSourceRole).isEmpty());
    EXPECT_TRUE(role(0, FileTrayItemsModel::iconSourceRole).startsWith(u"image://themeIcon/"))
        << role(0, FileTrayItemsModel::iconSourceRole).toStdString();
    EXPECT_TRUE(role(1, FileTrayItemsModel::thumbnailSourceRole).startsWith(u"image://fileThumbnail/image/"));

    // Set up after the first two items are in, so they count only the three changes below.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    tray->add({folders.userFile(u"later.txt"_s)});
    tray->remove(tray->items().front());
    tray->toggleSelection(tray->items().front());
    // A reset would make the view rebuild its tiles. The addition has to be one insertion and the
    // removal one deletion, and the selection click must do neither.
    EXPECT_EQ(resets.count(), 0) << "the tiles that stay are kept";
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    ASSERT_EQ(model.rowCount(), tray->count());
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_EQ(role(row, FileTrayItemsModel::displayNameRole), tray->items().at(row).displayName);
    }
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(searchPaths);
}

TEST_F(FileTrayViewModelTest, AFileThatIsNoImageShowsTheDesktopsThumbnailOnceOneIsFound)
{
    auto tray = makeTray();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString photo = folders.userFile(u"photo.png"_s).toLocalFile();
    ASSERT_TRUE(picture.save(photo));
    const QString document = folders.userFile(u"report.pdf"_s).toLocalFile();
    const QString gone = folders.userFile(u"gone.txt"_s).toLocalFile();
    tray->add({QUrl::fromLocalFile(document), QUrl::fromLocalFile(photo), QUrl::fromLocalFile(gone)});
    // Deleted after it was added, so the item stays in the tray while its file is gone. The model
    // must not ask for a thumbnail of it.
    ASSERT_TRUE(QFile::remove(gone));
    AnsweredFileThumbnails thumbnails;
    FileTrayItemsModel model(*tray, thumbnails);
    const auto thumbnail = [&model](int row) {
        return model.data(model.index(row), FileTrayItemsModel::thumbnailSourceRole).toString();
    };
    EXPECT_TRUE(thumbnails.asked.isEmpty()) << "asked for once a tile shows the file";
    // Reading the role is what starts a request. Row 1 is the photo, the one file with a source of
    // its own from the start.
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_EQ(thumbnail(row).isEmpty(), row != 1) << "the type's icon until the desktop answers";
    }
    // The request does not leave during the read but later through the event loop, so the loop has
    // to run before asked is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !thumbnails.asked.isEmpty(); }, 2000));
    // Read again while the first request is unanswered; the events are then processed so that a
    // second request would have its chance to show.
    thumbnail(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(thumbnails.asked, QStringList {document}) << "once; an image shows itself, a missing file nothing";
    EXPECT_EQ(thumbnails.pixelSizes, QList {FileTrayItemsModel::thumbnailPixelSize});

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The image path need not exist, because the model just builds its source from the path it is
    // given.
    const QString kept = folders.user(u"cache/report.png"_s);
    thumbnails.answer(document, kept);
    // The answer touches one row, and the view learns of it through dataChanged.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().at(0).toModelIndex().row(), 0);
    EXPECT_TRUE(thumbnail(0).startsWith(u"image://fileThumbnail/image/"_s)) << thumbnail(0).toStdString();
    EXPECT_TRUE(thumbnail(0).contains(u"report.png"_s)) << thumbnail(0).toStdString();

    // The click makes the model go through its rows again. The thumbnail already found has to
    // survive that, and no new request may follow.
    tray->toggleSelection(tray->items().front());
    thumbnail(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(thumbnails.asked.size(), 1) << "a selection click asks the desktop nothing again";
    EXPECT_TRUE(thumbnail(0).contains(u"report.png"_s)) << "and keeps the thumbnail";
}
