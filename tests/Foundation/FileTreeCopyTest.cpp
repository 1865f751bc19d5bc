/*
 * Copies and removes real trees inside a temporary folder and checks both the error numbers and
 * what is left on disk. Each refused copy must leave no destination behind, which shows that the
 * check came before the first write. Removal is tested with links to files and folders outside the
 * tree, whose targets must survive.
 */
#include "Foundation/FileTreeCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace larkspire {
namespace {

// Gives each test its own temporary folder, which QTemporaryDir deletes along with the fixture.
// Names passed to the helpers are relative to that folder, and copyFailure turns the exception of
// a failed copy into a number that tests can compare.
class FileTreeCopyTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }
    void write(const QString& name, const QByteArray& contents) const
    {
        // Parent folders are made first, since opening a file for writing does not create them;
        // "tree/inner/file.txt" needs both levels.
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }
    // The error number of a copy that failed; 0 when it succeeded.
    int copyFailure(const QString& from, const QString& to, std::stop_token stop = {}) const
    {
        try {
            FileTreeCopy::copy(QFile::encodeName(path(from)), QFile::encodeName(path(to)), std::move(stop));
            return 0;
        } catch (const FileTreeCopyError& error) {
            return error.errorNumber();
        }
    }

    QTemporaryDir folder {QDir::tempPath() + QStringLiteral("/larkspire-test-XXXXXX")};
};

TEST_F(FileTreeCopyTest, AFolderIsNeverCopiedIntoItselfHoweverTheDestinationIsNamed)
{
    write(QStringLiteral("project/notes.txt"), "notes");
    QDir().mkpath(path(QStringLiteral("project/inner")));
    // Through this link "toInner/copy" really lies in project/inner, though its text does not
    // begin with "project". Comparing the paths as written would miss it.
    ASSERT_EQ(::symlink(QFile::encodeName(path(QStringLiteral("project/inner"))).constData(),
                  QFile::encodeName(path(QStringLiteral("toInner"))).constData()),
        0);
    for (const char* destination : {"project/copy", "project/inner/copy", "toInner/copy"}) {
        SCOPED_TRACE(destination);
        EXPECT_EQ(copyFailure(QStringLiteral("project"), QString::fromLatin1(destination)), EINVAL);
        EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(destination))));
    }
    // Beside itself, or a name that only starts like it, is fine.
    EXPECT_EQ(copyFailure(QStringLiteral("project"), QStringLiteral("project copy")), 0);
    EXPECT_EQ(copyFailure(QStringLiteral("project/notes.txt"), QStringLiteral("project/notes 2.txt")), 0);
    // The five bytes of "notes" arrived, so the copy holds the contents and not just the name.
    EXPECT_EQ(QFileInfo(path(QStringLiteral("project copy/notes.txt"))).size(), 5);
}

TEST_F(FileTreeCopyTest, ACopyLargerThanTheFreeSpaceIsRefusedBeforeAnythingIsWritten)
{
    struct statvfs space {};
    ASSERT_EQ(::statvfs(QFile::encodeName(folder.path()).constData(), &space), 0);
    // f_bavail counts blocks open to unprivileged users, in units of f_frsize, so the product is
    // the number of bytes a copy could use.
    const auto available = static_cast<off_t>(space.f_bavail * space.f_frsize);
    // Sparse: it takes no room itself.
    write(QStringLiteral("big/small.txt"), "small");
    const QByteArray big = QFile::encodeName(path(QStringLiteral("big/huge.img")));
    const int descriptor = ::open(big.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(descriptor, 0);
    // The extra 1 GiB keeps the file too large even if other programs free some space while the
    // test runs.
    ASSERT_EQ(::ftruncate(descriptor, available + (off_t(1) << 30)), 0);
    ::close(descriptor);
    // The second source is a folder that also holds a small file. That file would fit, so a
    // missing destination shows that the whole tree was measured before any of it was copied.
    for (const char* source : {"big/huge.img", "big"}) {
        SCOPED_TRACE(source);
        EXPECT_EQ(copyFailure(QString::fromLatin1(source), QStringLiteral("copy")), ENOSPC);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("copy"))));
    }
}

TEST_F(FileTreeCopyTest, AStopAskedForEndsTheCopyBeforeItWritesMore)
{
    write(QStringLiteral("album/one.txt"), "one");
    write(QStringLiteral("album/two.txt"), "two");
    std::stop_source stop;
    // The stop is asked for before either copy starts, so a folder and a single file must both
    // notice it before creating anything.
    stop.request_stop();
    for (const char* source : {"album", "album/one.txt"}) {
        SCOPED_TRACE(source);
        EXPECT_EQ(copyFailure(QString::fromLatin1(source), QStringLiteral("copy"), stop.get_token()), ECANCELED);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("copy"))));
    }
    // The same destination can be used again because the stopped copies above left nothing there.
    EXPECT_EQ(copyFailure(QStringLiteral("album"), QStringLiteral("copy"), std::stop_source().get_token()), 0)
        << "a stop no one asks for changes nothing";
    EXPECT_EQ(QDir(path(QStringLiteral("copy"))).entryList(QDir::Files).size(), 2);
}

TEST_F(FileTreeCopyTest, RemovingATreeRemovesItsLinksAndNeverWhatTheyName)
{
    write(QStringLiteral("elsewhere/kept.txt"), "kept");
    write(QStringLiteral("tree/inner/file.txt"), "gone");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("tree/inner/folder link"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere/kept.txt")), path(QStringLiteral("tree/file link"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), path(QStringLiteral("tree/dangling"))));
    // A tree whose own place holds a link by the time it is removed.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("swapped"))));

    // A missing path counts as removed: "absent" was never created, yet remove() must return true
    // for it.
    for (const QString& removed : {QStringLiteral("tree"), QStringLiteral("swapped"), QStringLiteral("absent")}) {
        QString failure;
        EXPECT_TRUE(FileTreeCopy::remove(path(removed), &failure)) << failure.toStdString();
        // Both checks are needed: exists() follows links and is false for a dangling one, so only
        // isSymLink() would notice a link left behind.
        EXPECT_FALSE(QFileInfo(path(removed)).isSymLink() || QFileInfo::exists(path(removed)));
    }
    QFile kept(path(QStringLiteral("elsewhere/kept.txt")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Two links led to this file or its folder, and "swapped" named the folder directly; following
    // any of them would have deleted it.
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
}

} // namespace
} // namespace larkspire
