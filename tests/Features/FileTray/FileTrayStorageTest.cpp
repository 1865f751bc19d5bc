/*
 * Runs the storage functions against real temporary folders: picking free names, copying imports
 * in, moving received files in, and deleting what the tray owns. The two ways in differ on
 * failure: importItems undoes its copies, while adoptItems keeps what it has already moved. What
 * an import placed is spared by removeUntrackedItems until releasePlacedFiles is called, so an
 * importer has to list its copies first and release them afterwards. Failures arrive as a
 * FileTrayStorageError that carries an errno value.
 */
#include "Features/FileTray/FileTrayStorage.h"

#include "FileTrayTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace larkspire;
using namespace larkspire::testing;

namespace {

// Hidden and system entries are included so that a leftover staging folder, whose name starts with
// a dot, or a pipe cannot go unnoticed. Sorting by name allows comparison with a fixed list.
QStringList trayStorageEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(FileTrayStorageTest, FreeNamesCountUpAndEndInAUUID)
{
    FileTrayFolders folders;
    for (const char* name : {"report.pdf", "report 1.pdf", "notes", ".hidden"}) {
        writeFile(folders.stored(QString::fromLatin1(name)), "x");
    }
    // The user's files named here are not created: the name of the source and the contents of the
    // folder are enough to choose a destination.
    const auto freeName = [&](const QString& name) {
        return QFileInfo(
            FileTrayStorage::uniqueDestinationURL(QUrl::fromLocalFile(folders.user(name)), folders.rootURL())
                .toLocalFile())
            .fileName();
    };
    // With "report.pdf" and "report 1.pdf" taken, the first gap is 2, and the number goes before
    // the extension. The dot that starts ".hidden" does not count as the start of an extension, so
    // there the number goes at the end.
    EXPECT_EQ(freeName(u"report.pdf"_s), u"report 2.pdf");
    EXPECT_EQ(freeName(u"notes"_s), u"notes 1");
    EXPECT_EQ(freeName(u".hidden"_s), u".hidden 1");
    EXPECT_EQ(freeName(u"new.txt"_s), u"new.txt");

    writeFile(folders.stored(u"full"_s), "x");
    // Takes "full" and all of "full 1" to "full 999". The counting then gives up and the whole
    // file name is a UUID, which is why it parses as one.
    for (int n = 1; n <= 999; ++n) {
        writeFile(folders.stored(u"full "_s + QString::number(n)), "x");
    }
    EXPECT_FALSE(QUuid::fromString(freeName(u"full"_s)).isNull());
}

TEST(FileTrayStorageTest, AnImportCopiesUnderFreeNamesAndKeepsLinksAsLinks)
{
    FileTrayFolders folders;
    const QUrl report = folders.userFile(u"report.pdf"_s, "pdf");
    writeFile(folders.user(u"project/readme.txt"_s), "readme");
    // A link to the root directory: a copy that followed it would try to take in the whole file
    // system.
    ASSERT_EQ(::symlink("/", QFile::encodeName(folders.user(u"project/root"_s)).constData()), 0);
    const QUrl project = QUrl::fromLocalFile(folders.user(u"project/"_s));

    // The same file is passed twice, so the second copy has to see the name that the first one
    // took. The results come back in the order of the sources.
    const QList<QUrl> copies = FileTrayStorage::importItems({report, report, project}, folders.rootURL());
    ASSERT_EQ(copies.size(), 3);
    EXPECT_EQ(copies.at(0), QUrl::fromLocalFile(folders.stored(u"report.pdf"_s)));
    EXPECT_EQ(copies.at(1), QUrl::fromLocalFile(folders.stored(u"report 1.pdf"_s)));
    EXPECT_EQ(QFileInfo(folders.stored(u"project/root"_s)).symLinkTarget(), u"/");
    EXPECT_EQ(QFileInfo(folders.stored(u"project/readme.txt"_s)).size(), 6);
    EXPECT_EQ(trayStorageEntries(folders.root()), QStringList({u"project"_s, u"report 1.pdf"_s, u"report.pdf"_s}))
        << "no staging folder stays";
    // Ends the protection that the import gave its copies. The functions are called without an
    // object, so it would not end with this test's scope.
    FileTrayStorage::releasePlacedFiles(copies);
}

TEST(FileTrayStorageTest, AFailedImportLeavesNothingBehind)
{
    FileTrayFolders folders;
    const QUrl first = folders.userFile(u"first.txt"_s);
    writeFile(folders.user(u"withPipe/file.txt"_s), "x");
    // Opening a FIFO for reading can block until someone writes to it, so an import has to
    // recognise and refuse it by its kind.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folders.user(u"withPipe/pipe"_s)).constData(), 0600), 0);

    struct Case {
        QList<QUrl> sources;
        int errorNumber;
    };
    // The first two cases begin with a good file, so there is a finished copy to roll back when
    // the second source fails. In the second case the pipe sits inside a folder, and in the third
    // it is the source itself.
    const std::vector<Case> cases {
        {{first, QUrl::fromLocalFile(folders.user(u"vanished.txt"_s))}, ENOENT},
        {{first, QUrl::fromLocalFile(folders.user(u"withPipe/"_s))}, EINVAL},
        {{QUrl::fromLocalFile(folders.user(u"withPipe/pipe"_s))}, EINVAL},
        // A folder that holds the tray's own: its copy would be staged inside it.
        {{QUrl::fromLocalFile(QFileInfo(folders.root()).path())}, EINVAL},
    };
    for (const Case& test : cases) {
        // Caught by hand instead of with EXPECT_THROW, because the error number matters too.
        try {
            FileTrayStorage::importItems(test.sources, folders.rootURL());
            ADD_FAILURE() << "the import succeeded";
        } catch (const FileTrayStorageError& error) {
            EXPECT_EQ(error.errorNumber(), test.errorNumber) << error.description().toStdString();
        }
        EXPECT_EQ(trayStorageEntries(folders.root()), QStringList()) << "rolled back, no partial copy";
    }
    EXPECT_TRUE(QFileInfo::exists(folders.user(u"first.txt"_s)));
}

TEST(FileTrayStorageTest, AdoptionMovesAndKeepsWhatMovedBeforeAFailure)
{
    FileTrayFolders folders;
    const QUrl received = folders.userFile(u"received.txt"_s);
    // The order matters: received.txt has already moved when missing.txt fails, and it is not
    // moved back.
    EXPECT_THROW(
        FileTrayStorage::adoptItems({received, QUrl::fromLocalFile(folders.user(u"missing.txt"_s))}, folders.rootURL()),
        FileTrayStorageError);
    EXPECT_FALSE(QFileInfo::exists(folders.user(u"received.txt"_s)));
    EXPECT_EQ(trayStorageEntries(folders.root()), QStringList({u"received.txt"_s}));
    // Without an item, what moved is cleared by the next "Remove All".
    FileTrayStorage::removeUntrackedItems({}, folders.rootURL());
    // The list of items to keep is empty, so the moved file goes. Unlike an import's copy, it was
    // not left protected by the failed call.
    EXPECT_EQ(trayStorageEntries(folders.root()), QStringList());
}

TEST(FileTrayStorageTest, OnlyWhatLiesInsideTheFolderIsEverDeleted)
{
    FileTrayFolders folders;
    writeFile(folders.stored(u"kept.txt"_s), "x");
    writeFile(folders.stored(u"untracked.txt"_s), "x");
    writeFile(folders.stored(u".larkspire-partial-ABC/staged"_s), "x");
    const QUrl outside = folders.userFile(u"outside.txt"_s);
    // This folder's path begins with the tray folder's path, as in "FileTray" and
    // "FileTraySibling". A prefix test without the separating slash would take it for the tray's
    // own.
    writeFile(folders.root() + u"Sibling/file.txt"_s, "x");
    ASSERT_EQ(::symlink(QFile::encodeName(folders.user(u"outside.txt"_s)).constData(),
                  QFile::encodeName(folders.stored(u"link.txt"_s)).constData()),
        0);

    // storedFileURL gives nothing for the folder itself, for paths outside it and for files that
    // do not exist. Without the first rule, a deletion could take the whole folder.
    EXPECT_FALSE(FileTrayStorage::storedFileURL(folders.rootURL(), folders.rootURL()));
    EXPECT_FALSE(FileTrayStorage::storedFileURL(outside, folders.rootURL()));
    EXPECT_FALSE(
        FileTrayStorage::storedFileURL(QUrl::fromLocalFile(folders.root() + u"Sibling/file.txt"_s), folders.rootURL()));
    EXPECT_FALSE(FileTrayStorage::storedFileURL(QUrl::fromLocalFile(folders.stored(u"gone"_s)), folders.rootURL()));
    ASSERT_EQ(::symlink(QFile::encodeName(folders.root()).constData(),
                  QFile::encodeName(folders.user(u"toTray"_s)).constData()),
        0);
    // The path leads into the folder through a link, and the answer is the real location there, so
    // containment is judged after links are resolved.
    EXPECT_EQ(
        FileTrayStorage::storedFileURL(QUrl::fromLocalFile(folders.user(u"toTray/kept.txt"_s)), folders.rootURL()),
        QUrl::fromLocalFile(folders.stored(u"kept.txt"_s)));

    FileTrayStorage::deleteIfStoredInTray(outside, folders.rootURL());
    // Takes untracked.txt and the link, keeps the listed file, and leaves the staging folder
    // alone, since such a folder may belong to a copy still under way.
    FileTrayStorage::removeUntrackedItems({QUrl::fromLocalFile(folders.stored(u"kept.txt"_s))}, folders.rootURL());
    EXPECT_EQ(trayStorageEntries(folders.root()), QStringList({u".larkspire-partial-ABC"_s, u"kept.txt"_s}));
    EXPECT_TRUE(QFileInfo::exists(folders.user(u"outside.txt"_s))) << "the link went, not its target";
    EXPECT_TRUE(QFileInfo::exists(folders.root() + u"Sibling/file.txt"_s));

    // Removes the staging folder and nothing else, so kept.txt stays although no list of items is
    // passed.
    FileTrayStorage::removeAbandonedPartialCopies(folders.rootURL());
    EXPECT_EQ(trayStorageEntries(folders.root()), QStringList({u"kept.txt"_s}));
}

TEST(FileTrayStorageTest, TheCleanUpSparesWhatAnImportPlacedUntilTheTrayListsIt)
{
    FileTrayFolders folders;
    const QList<QUrl> copies = FileTrayStorage::importItems({folders.userFile(u"a.txt"_s)}, folders.rootURL());
    // The list is empty, so the copy would count as untracked; it survives because the import
    // placed it and has not released it. The same call after the release deletes it.
    FileTrayStorage::removeUntrackedItems({}, folders.rootURL());
    EXPECT_TRUE(QFileInfo::exists(folders.stored(u"a.txt"_s)));
    FileTrayStorage::releasePlacedFiles(copies);
    FileTrayStorage::removeUntrackedItems({}, folders.rootURL());
    EXPECT_FALSE(QFileInfo::exists(folders.stored(u"a.txt"_s)));
}
