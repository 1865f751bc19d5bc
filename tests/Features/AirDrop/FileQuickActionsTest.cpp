/*
 * Runs the quick actions for files against a temporary home folder, first through the performer
 * and then through the bar model on top of it. Mail goes to a recording program whose arguments
 * are read back, while the iCloud Drive action makes real copies through a staging folder. The
 * performer answers through a callback, which may come at once or after work on the thread pool,
 * so tests either wait for it or check what holds in between. Error texts are compared as lookup
 * key and arguments, not as translated wording.
 */
#include "Features/QuickActions/FileQuickActionPerformer.h"
#include "Features/QuickActions/ICloudDriveCopy.h"
#include "Features/QuickActions/QuickActionsBarModel.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveFileSharingServices.h"
#include "Platform/InactiveMailClient.h"
#include "Platform/Linux/XdgEmailMailClient.h"

#include "../FileTray/FileTrayTestSupport.h"
#include "Support/RecordingXdgEmail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace larkspire;
using namespace larkspire::testing;

namespace {

// A fixture home with an iCloud Drive folder, the performer over a recording
// xdg-email, and the files to act on.
class FileQuickActionsTest : public ::testing::Test {
protected:
    QString home() const { return folders.temporary.file(u"home"_s); }
    QString iCloud() const { return home() + u"/Library/Mobile Documents/com~apple~CloudDocs"_s; }
    QString stagingArea() const { return folders.temporary.file(u"Larkspire-test/QuickActions"_s); }
    // Turns the callback into a return value by waiting until an outcome has arrived. If none
    // comes in time, the expectation fails and a default Outcome is returned, so the caller's own
    // checks still run.
    FileQuickActionPerformer::Outcome run(FileQuickAction action, const QList<QUrl>& files)
    {
        std::optional<FileQuickActionPerformer::Outcome> outcome;
        performer.perform(action, files, [&](FileQuickActionPerformer::Outcome result) { outcome = result; });
        EXPECT_TRUE(waitForTray([&] { return outcome.has_value(); }));
        return outcome.value_or(FileQuickActionPerformer::Outcome {});
    }
    // Hidden and system entries are listed as well, so a leftover partial copy shows up here even
    // under a dot name.
    QStringList iCloudEntries() const
    {
        return QDir(iCloud()).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Declared first because members are built in order: home() and stagingArea() read it while
    // the performer below is initialised. For the same reason xdgEmail comes before the mail
    // client that takes its program.
    FileTrayFolders folders;
    RecordingXdgEmail xdgEmail {0};
    XdgEmailMailClient mail {xdgEmail.program()};
    InactiveFileSharingServices sharing;
    // The text lookup returns the key, a bar and the arguments joined by commas. A message without
    // arguments therefore ends in the bar, as in "quickActions.error.noFiles|".
    FileQuickActionPerformer performer {{mail, sharing, home(), stagingArea(),
        [](const QString& key, const QStringList& arguments) -> QString { return key + u'|' + arguments.join(u','); }}};
};

} // namespace

TEST_F(FileQuickActionsTest, OnlyMailCanSendHereAndItAttachesEveryFile)
{
    // The name starts with a dash to show that it reaches xdg-email as part of a full path behind
    // --attach, where it cannot be taken for an option.
    const QUrl report = folders.userFile(u"-report.pdf"_s);
    const QUrl notes = folders.userFile(u"notes.txt"_s);
    QDir().mkpath(folders.user(u"folder"_s));
    // An empty list of files rules out each action, mail included.
    for (const FileQuickAction action : allCases<FileQuickAction>()) {
        EXPECT_FALSE(performer.canPerform(action, {})) << rawValue(action).toStdString();
    }
    EXPECT_TRUE(performer.canPerform(FileQuickAction::mail, {report, notes}));
    EXPECT_FALSE(performer.canPerform(FileQuickAction::mail, {report, QUrl::fromLocalFile(folders.user(u"folder"_s))}))
        << "a folder is not a regular file";
    EXPECT_FALSE(performer.canPerform(FileQuickAction::airDrop, {report}));
    EXPECT_FALSE(performer.canPerform(FileQuickAction::messages, {report}));
    EXPECT_FALSE(performer.canPerform(FileQuickAction::iCloudDrive, {report})) << "no iCloud Drive folder";

    EXPECT_EQ(run(FileQuickAction::mail, {report, notes}).kind, FileQuickActionPerformer::Outcome::Kind::handedOff);
    EXPECT_EQ(
        xdgEmail.arguments(), (QStringList {u"--attach"_s, report.toLocalFile(), u"--attach"_s, notes.toLocalFile()}));

    // perform does its own check and does not rely on the caller having asked canPerform: an
    // action that is not available still answers, with a failure.
    const FileQuickActionPerformer::Outcome messages = run(FileQuickAction::messages, {report});
    EXPECT_EQ(messages.kind, FileQuickActionPerformer::Outcome::Kind::failed);
    EXPECT_EQ(messages.message, u"quickActions.error.unavailable|"_s);
    EXPECT_EQ(run(FileQuickAction::iCloudDrive, {report}).message, u"quickActions.error.noICloud|"_s);

    InactiveMailClient noMail;
    // Only canPerform is asked of this performer, so it is built without a text lookup.
    FileQuickActionPerformer withoutMail {{noMail, sharing, home(), stagingArea(), {}}};
    EXPECT_FALSE(withoutMail.canPerform(FileQuickAction::mail, {report}));
}

TEST_F(FileQuickActionsTest, FilesThatVanishedAreLeftOutAndNoneLeftFailsEveryAction)
{
    const QUrl gone = QUrl::fromLocalFile(folders.user(u"gone.txt"_s));
    // Messages and AirDrop are unavailable here in any case, yet the answer is noFiles. The check
    // for files that still exist therefore has to come before the check for availability.
    for (const FileQuickAction action : allCases<FileQuickAction>()) {
        EXPECT_EQ(run(action, {gone}).message, u"quickActions.error.noFiles|"_s) << rawValue(action).toStdString();
    }
    const QUrl kept = folders.userFile(u"kept.txt"_s);
    ASSERT_EQ(run(FileQuickAction::mail, {gone, kept}).kind, FileQuickActionPerformer::Outcome::Kind::handedOff);
    EXPECT_EQ(xdgEmail.arguments(), (QStringList {u"--attach"_s, kept.toLocalFile()}));
}

TEST_F(FileQuickActionsTest, TheICloudDriveCopyTakesTheNextFreeNameAndLeavesNothingBehind)
{
    // Report.pdf and Report 2.pdf are taken, so the next copy must become Report 3.pdf, with the
    // number before the extension. Notes has no extension and becomes Notes 2.
    writeFile(iCloud() + u"/Report.pdf"_s, "old");
    writeFile(iCloud() + u"/Report 2.pdf"_s, "old");
    writeFile(iCloud() + u"/Notes"_s, "old");
    const QUrl report = folders.userFile(u"Report.pdf"_s, "new report");
    const QUrl notes = folders.userFile(u"Notes"_s, "new notes");
    // A name of 230 bytes: with the partial prefix it would pass the 255 bytes a name may have.
    const QString longName = QString(226, u'é').left(113) + u".txt"_s;
    // Each é takes two bytes in UTF-8, so 113 of them make 226 and ".txt" brings the name to 230.
    const QUrl longFile = folders.userFile(longName, "long");
    ASSERT_TRUE(performer.canPerform(FileQuickAction::iCloudDrive, {report}));

    const FileQuickActionPerformer::Outcome saved = run(FileQuickAction::iCloudDrive, {report, notes, longFile});
    ASSERT_EQ(saved.kind, FileQuickActionPerformer::Outcome::Kind::saved) << saved.message.toStdString();
    EXPECT_EQ(saved.count, 3);
    // The order is by name: a space sorts before a full stop, which puts "Report 2.pdf" ahead of
    // "Report.pdf", and é comes after the plain letters.
    EXPECT_EQ(iCloudEntries(),
        (QStringList {u"Notes"_s, u"Notes 2"_s, u"Report 2.pdf"_s, u"Report 3.pdf"_s, u"Report.pdf"_s, longName}));
    QFile copy(iCloud() + u"/Report 3.pdf"_s);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "new report");
    EXPECT_TRUE(QDir(stagingArea()).isEmpty()) << "the staging folder is gone";
    // The partial name has to be shortened to fit, while the finished copy above keeps the long
    // name in full.
    EXPECT_LE(QFile::encodeName(ICloudDriveCopy::partialName(longName)).size(), 255);
}

// Quitting during the copy: the copy finishes on its own and its answer goes nowhere.
TEST_F(FileQuickActionsTest, APerformerGoneDuringTheICloudDriveCopyIsNotAnswered)
{
    QDir().mkpath(iCloud());
    // 32 << 20 bytes are 32 MiB, enough work that the copy is likely to be still under way when
    // the performer is destroyed.
    const QUrl large = folders.userFile(u"Large.bin"_s, QByteArray(32 << 20, 'l'));
    bool answered = false;
    auto leaving = std::make_unique<FileQuickActionPerformer>(
        FileQuickActionPerformer::Dependencies {mail, sharing, home(), stagingArea(), {}});
    leaving->perform(FileQuickAction::iCloudDrive, {large},
        [&answered](const FileQuickActionPerformer::Outcome&) { answered = true; });
    leaving.reset();
    // The copy runs on the global thread pool, so this waits up to 30 seconds for it to end.
    // Events are processed afterwards because an answer posted to this thread would only be
    // delivered then; without that step the check on answered would prove little.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
    EXPECT_EQ(iCloudEntries(), QStringList {u"Large.bin"_s});
}

TEST_F(FileQuickActionsTest, ACopyIntoItselfOrOfASocketFailsWithoutAPartialCopy)
{
    QDir().mkpath(iCloud());
    // The iCloud Drive folder lies inside home/Library, so copying Library there would copy the
    // target into itself. The second case passes the target folder itself.
    const FileQuickActionPerformer::Outcome intoItself
        = run(FileQuickAction::iCloudDrive, {QUrl::fromLocalFile(home() + u"/Library"_s)});
    EXPECT_EQ(intoItself.message, u"quickActions.error.intoItself %@|Library"_s);
    EXPECT_EQ(run(FileQuickAction::iCloudDrive, {QUrl::fromLocalFile(iCloud())}).message,
        u"quickActions.error.intoItself %@|com~apple~CloudDocs"_s);
    EXPECT_TRUE(iCloudEntries().isEmpty());
    // The refusal comes before any staging folder is created, which is why the area must not exist
    // at all, rather than be empty.
    EXPECT_FALSE(QFileInfo::exists(stagingArea())) << "nothing was made";

    const QUrl first = folders.userFile(u"first.txt"_s);
    const QString socketPath = folders.user(u"s.sock"_s);
    // Binding a Unix socket creates an entry in the file system that exists but has no contents to
    // copy. It passes the check for missing files and fails only in the copy.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(socketPath);
    // The address starts zeroed and the last byte of sun_path is left alone, so the path stays
    // terminated.
    std::memcpy(address.sun_path, native.constData(), std::min<size_t>(native.size(), sizeof address.sun_path - 1));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const FileQuickActionPerformer::Outcome failed
        = run(FileQuickAction::iCloudDrive, {first, QUrl::fromLocalFile(socketPath)});
    ::close(fd);
    EXPECT_EQ(failed.kind, FileQuickActionPerformer::Outcome::Kind::failed);
    EXPECT_TRUE(failed.message.contains(u"s.sock"_s)) << failed.message.toStdString();
    // Files are copied in turn, and a later failure does not undo the earlier copies.
    EXPECT_EQ(iCloudEntries(), QStringList {u"first.txt"_s}) << "the first copy stays, no partial one";
    EXPECT_TRUE(QDir(stagingArea()).isEmpty());
}

TEST_F(FileQuickActionsTest, TheBarShowsACheckMarkAndMessagesForTheirTimes)
{
    ManualScheduler scheduler;
    QList<QUrl> files {folders.userFile(u"a.txt"_s)};
    // The bar reads the list through the callback, so the test changes what it sees by assigning
    // to files.
    QuickActionsBarModel bar(
        performer, scheduler, [&] { return files; }, [](int count) { return QStringLiteral("Saved %1").arg(count); });
    EXPECT_TRUE(bar.canPerform(u"mail"_s, bar.revision()));
    EXPECT_FALSE(bar.canPerform(u"airDrop"_s, bar.revision()));
    EXPECT_FALSE(bar.isSharePickerAvailable());

    bar.run(u"mail"_s);
    EXPECT_EQ(bar.done(), u"mail"_s);
    EXPECT_TRUE(bar.message().isEmpty()) << "a hand-off shows no message";
    // The check mark is still there after 1.5 seconds and gone after 1.7. Time moves only through
    // advance, so no real waiting is involved.
    scheduler.advance(1.5);
    EXPECT_EQ(bar.done(), u"mail"_s);
    scheduler.advance(0.2);
    EXPECT_TRUE(bar.done().isEmpty());

    bar.run(u"mail"_s);
    files.clear();
    bar.filesChanged();
    EXPECT_FALSE(bar.canPerform(u"mail"_s, bar.revision()));
    bar.run(u"mail"_s);
    EXPECT_EQ(bar.done(), u"mail"_s) << "a press that cannot run changes nothing";

    QDir().mkpath(iCloud());
    files = {QUrl::fromLocalFile(iCloud())};
    // This failure is answered within run itself, so the result can be checked without waiting.
    // Its message is still shown at 3.9 seconds and gone at 4.1.
    bar.run(u"iCloudDrive"_s);
    EXPECT_TRUE(bar.done().isEmpty()) << "a failure clears the check mark";
    EXPECT_EQ(bar.message(), u"quickActions.error.intoItself %@|com~apple~CloudDocs"_s);
    scheduler.advance(3.9);
    EXPECT_FALSE(bar.message().isEmpty());
    scheduler.advance(0.2);
    EXPECT_TRUE(bar.message().isEmpty());

    files = {folders.userFile(u"b.txt"_s)};
    bar.run(u"iCloudDrive"_s);
    EXPECT_EQ(bar.working(), u"iCloudDrive"_s);
    bar.run(u"mail"_s);
    EXPECT_EQ(bar.working(), u"iCloudDrive"_s) << "nothing else runs meanwhile";
    // The copy runs on a real thread, which the manual scheduler does not drive, so this has to be
    // a real wait.
    ASSERT_TRUE(waitForTray([&] { return bar.working().isEmpty(); }));
    EXPECT_EQ(bar.done(), u"iCloudDrive"_s);
    EXPECT_EQ(bar.message(), u"Saved 1"_s);
    scheduler.advance(3.1);
    EXPECT_TRUE(bar.message().isEmpty());
}
