// The real program started where a link stands in place of its database or
// the database's folder: it starts, keeps clipboard history off, says so,
// and changes nothing the link names.

#include "RunningProgram.h"

#include "Support/FileModes.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace larkspire {
namespace {

using testing::modeOf;
using testing::RunningProgram;
using testing::TemporaryFolder;
namespace TestDisplay = testing::TestDisplay;

struct LinkedEntry {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    std::string name;
    QString at; // below the program's data folder
    bool isFolder;
};

class LinkedDataFilesDisplayTest : public ::testing::TestWithParam<LinkedEntry> { };

TEST_P(LinkedDataFilesDisplayTest, TheProgramStartsWithoutHistoryAndLeavesWhatTheLinkNamesAsItWas)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    const LinkedEntry& linked = GetParam();
    TemporaryFolder elsewhere;
    const QString target = elsewhere.file(QStringLiteral("target"));
    if (linked.isFolder) {
        ASSERT_TRUE(QDir().mkpath(target));
        // Set explicitly because the umask of whoever runs the tests would otherwise decide the
        // mode, and the check at the end compares against exactly 0755, or 0644 for a file.
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0755), 0);
    } else {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone else's notes\n");
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
    }

    RunningProgram program([&](const TemporaryFolder& folder) {
        const QString at = folder.file(QStringLiteral("data/") + linked.at);
        // Only the parent is made, since a link cannot be created where an entry already stands.
        // For "Larkspire/ClipboardHistory.sqlite" that is data/Larkspire; for "Larkspire" it is
        // data alone.
        QDir().mkpath(QFileInfo(at).absolutePath());
        QFile::link(target, at);
    });
    ASSERT_TRUE(program.waitUntilShown()) << program.ending().toStdString();
    // Waiting for this message also orders the test: the target is inspected only after the
    // program has reported on its history, not while start-up may still be about to reach the
    // link.
    EXPECT_TRUE(TestDisplay::waitUntil(
        [&] { return program.output().contains("clipboard history is off for this run"); }, 60000))
        << program.ending().toStdString();
    EXPECT_TRUE(program.isRunning()) << program.ending().toStdString();

    EXPECT_EQ(modeOf(target), linked.isFolder ? 0755u : 0644u);
    if (linked.isFolder) {
        // The folder began empty, so a single entry, hidden ones included, means something was
        // written through the link.
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    } else {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("someone else's notes\n"));
    }
}

// In the WriteAheadLog case the test puts nothing at the database's own path; only the file beside
// it is a link.
INSTANTIATE_TEST_SUITE_P(Links, LinkedDataFilesDisplayTest,
    ::testing::Values(LinkedEntry {"Database", QStringLiteral("Larkspire/ClipboardHistory.sqlite"), false},
        LinkedEntry {"WriteAheadLog", QStringLiteral("Larkspire/ClipboardHistory.sqlite-wal"), false},
        LinkedEntry {"Folder", QStringLiteral("Larkspire"), true}),
    [](const ::testing::TestParamInfo<LinkedEntry>& entry) { return entry.param.name; });

} // namespace
} // namespace larkspire
