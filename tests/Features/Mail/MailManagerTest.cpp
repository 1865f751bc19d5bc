/*
 * Runs the mail manager and its database watcher against a real SQLite index that a separate
 * writer process changes, as Mail would. A write reaches the index's log, the watcher reads the
 * rows after its last position once the log is quiet, and the manager passes each message to its
 * callback. The fixture makes sure that an old message and the log exist before monitoring starts,
 * because the start takes the latest row as its baseline. The remaining tests check the watcher
 * without an index or a log, opening a message, the notification path and the feature module, with
 * recorded or hand-driven services in place of the desktop's.
 */
#include "Features/Mail/MailManager.h"
#include "Features/Mail/MailFeatureModule.h"

#include "MailFixture.h"

#include "Foundation/EventLoopScheduler.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveAccessibilityTrust.h"
#include "Support/FeatureConstructionEnvironment.h"
#include "Support/LogRecorder.h"
#include "Support/PendingTaskScheduler.h"
#include "Support/RecordingOpeners.h"
#include "Support/SqliteWriterProcess.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace larkspire;

namespace {

// Stands in for the system's permission check. The answer is read at each call, so a test can
// change it after the manager is built.
class FixedFullDiskAccess final : public FullDiskAccessAuthorization {
public:
    bool granted = true;
    bool hasPermission() const override { return granted; }
};

// Mail itself, keeping its index open.
using MailWriter = larkspire::testing::SqliteWriterProcess;

// Members are built in the order they are declared and destroyed in reverse, so the home, the
// index, the schedulers and the recorded services are in place before the manager that is given
// them, and outlive it.
class MailWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This connection stays open between statements, which keeps the log file in place: SQLite
        // removes it when the last connection closes. The SELECT makes the writer really open the
        // index.
        writer = std::make_unique<MailWriter>(index.path());
        writer->run(u"PRAGMA journal_mode = WAL; SELECT COUNT(*) FROM messages;"_s);
        writer->run(larkspire::testing::MailEnvelopeIndex::insertion(1, u"old@example.com"_s, u"Before"_s, u"x"_s));
        const MailDatabaseReader reader(index.path());
        // The writer is another process, so its insert is waited for. Row 1 must be in the index
        // before any test starts monitoring, or it could be announced as new.
        ASSERT_TRUE(QTest::qWaitFor([&] { return reader.latestRowID() == 1; }, 5000));
        // Without a log there would be nothing for the watcher to attach to.
        ASSERT_TRUE(QFileInfo::exists(index.path() + u"-wal"_s));
        manager.onMessageReceived = [this](const MailMessage& message) { received.push_back(message); };
    }

    void startAndWatch()
    {
        // Starting returns before the log is being watched. A write made earlier could fall into
        // the baseline and go unannounced, so tests write only after this wait.
        manager.startMonitoring();
        ASSERT_TRUE(QTest::qWaitFor([&] { return manager.watcher().isWatching(); }, 5000));
    }

    // Runs the event loop until at least this many messages have come. More than that also passes,
    // so a test that must rule out duplicates checks the exact size afterwards.
    bool waitForMessages(size_t count, int milliseconds = 5000)
    {
        return QTest::qWaitFor([&] { return received.size() >= count; }, milliseconds);
    }
    // Writes one more inbox message and waits until it is announced: whatever the writes before it
    // still give comes first.
    bool announcesALaterMessage(qint64 rowID)
    {
        // The row id must be unused, and the last message received must not already be a Later
        // one, or the wait would end at once without proving anything.
        writer->run(larkspire::testing::MailEnvelopeIndex::insertion(rowID, u"zoe@example.com"_s, u"Later"_s, u"z"_s));
        return QTest::qWaitFor([&] { return !received.empty() && received.back().subject == u"Later"_s; }, 10000);
    }
    // How many times the watcher has set out to read a message again for its preview.
    long previewLooks() const { return managerTasks.scheduledWithDelay(MailDatabaseWatcher::refreshSeconds); }

    larkspire::testing::TemporaryFolder home;
    larkspire::testing::MailEnvelopeIndex index {home.path()};
    std::unique_ptr<MailWriter> writer;
    EventLoopScheduler scheduler;
    // Wraps the event-loop scheduler and keeps count of what is scheduled, by delay, which lets a
    // test see the re-reads without timing them.
    larkspire::testing::PendingTaskScheduler managerTasks {scheduler};
    larkspire::testing::RecordingDesktopWorkspace workspace;
    larkspire::testing::RecordingApplicationActivator applications;
    FixedFullDiskAccess fullDiskAccess;
    MailManager manager {
        std::make_shared<MailDatabaseReader>(index.path()), managerTasks, workspace, applications, fullDiskAccess};
    std::vector<MailMessage> received;
};

} // namespace

// Also shows that the position moves past rows that are not announced: row 3 lies in Sent, yet the
// last row becomes 4.
TEST_F(MailWatchTest, deliversEachNewInboxMessageOnceAfterTheLogIsQuiet)
{
    startAndWatch();
    // The baseline is the old message from SetUp, so only rows above 1 can be announced.
    EXPECT_EQ(manager.watcher().lastRowID(), 1);
    // Three writes 0.1 s apart, closer than the read after the log is quiet: one read after the last.
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(2, u"ann@example.com"_s, u"One"_s, u"a"_s));
    QTest::qWait(100);
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(3, u"bob@example.com"_s, u"Sent"_s, u"b"_s, 2));
    QTest::qWait(100);
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(4, u"eve@example.com"_s, u"Two"_s, u"c"_s));
    ASSERT_TRUE(waitForMessages(2));
    EXPECT_EQ(manager.watcher().lastRowID(), 4);
    ASSERT_TRUE(announcesALaterMessage(5));
    // One, Two and the later message make three; a duplicate or the Sent message would have come
    // before the last one and raised the count.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].subject, u"One"_s);
    EXPECT_EQ(received[1].subject, u"Two"_s);

    // Starting again changes nothing; a stop and a start take a new baseline.
    manager.startMonitoring();
    manager.stopMonitoring();
    // Written while stopped, and in the index before the start: the new baseline holds it.
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(6, u"ann@example.com"_s, u"While off"_s, u"d"_s));
    // A separate reader confirms that row 6 is visible, because a start that came before the write
    // would take 5 as its baseline and announce row 6.
    const MailDatabaseReader reader(index.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.latestRowID() == 6; }, 5000));
    startAndWatch();
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(7, u"ann@example.com"_s, u"After"_s, u"e"_s));
    // The fourth message is After, which shows that the one written while stopped was skipped.
    ASSERT_TRUE(waitForMessages(4));
    EXPECT_EQ(received[3].subject, u"After"_s);
    ASSERT_TRUE(announcesALaterMessage(8));
    EXPECT_EQ(received.size(), 5u);
}

// A message found without a preview is held back and read again on a timer, up to a limit. A look
// is counted when it is scheduled, not when it runs, so the counts are one ahead of the re-reads
// done.
TEST_F(MailWatchTest, waitsForThePreviewBeforeAnnouncing)
{
    startAndWatch();
    // Only the difference from here on matters, as the scheduler counts from its creation.
    const long looks = previewLooks();
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(2, u"ann@example.com"_s, u"Slow"_s, std::nullopt));
    // Read twice more without its preview: the third look is asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return previewLooks() >= looks + 3; }, 10000));
    EXPECT_TRUE(received.empty());
    // The preview comes as its own row, and the message must then be pointed at it, as the message
    // row was written with NULL.
    writer->run(u"INSERT INTO summaries VALUES (2, 'Arrived'); UPDATE messages SET summary = 2 WHERE ROWID = 2;"_s);
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(received[0].summary, u"Arrived"_s);

    // One whose preview never comes is announced after the tenth re-read.
    const long before = previewLooks();
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(3, u"ann@example.com"_s, u"Never"_s, std::nullopt));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return previewLooks() >= before + MailDatabaseWatcher::maximumRefreshAttempts; }, 20000));
    EXPECT_EQ(received.size(), 1u) << "read again nine times, and the tenth is still to come";
    ASSERT_TRUE(waitForMessages(2, 10000));
    // The count has not moved past the limit, so nothing was scheduled after the last re-read and
    // the message went out without a preview.
    EXPECT_EQ(previewLooks(), before + MailDatabaseWatcher::maximumRefreshAttempts);
    EXPECT_EQ(received[1].summary, std::nullopt);
}

// The log can vanish in two ways, by deletion and by being moved away. In both the watcher must
// let go of the old file, keep its run and position, and attach to the new log.
TEST_F(MailWatchTest, watchesTheLogAgainWhenItIsReplaced)
{
    startAndWatch();
    // The last connection closing deletes the log.
    writer->close();
    // Waiting for the watch to end first matters: otherwise the later wait for isWatching could be
    // met by the old log.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.watcher().isWatching(); }, 5000));
    writer = std::make_unique<MailWriter>(index.path());
    // Written possibly before the new log is watched, so no change event may tell of it. It is
    // delivered because the watcher also reads when it attaches again.
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(2, u"ann@example.com"_s, u"Meanwhile"_s, u"a"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.watcher().isWatching(); }, 5000));
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(3, u"ann@example.com"_s, u"Next"_s, u"b"_s));
    ASSERT_TRUE(waitForMessages(2));
    EXPECT_EQ(received[0].subject, u"Meanwhile"_s);
    EXPECT_EQ(received[1].subject, u"Next"_s);

    // A log moved away is left, and the one that takes its place is watched.
    ASSERT_TRUE(QFile::rename(index.path() + u"-wal"_s, index.path() + u"-wal.moved"_s));
    // The moved file still exists under its new name, so the watcher has to notice the move itself
    // and not merely a missing file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.watcher().isWatching(); }, 5000));
    writer->close();
    writer = std::make_unique<MailWriter>(index.path());
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(4, u"ann@example.com"_s, u"Moved"_s, u"c"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.watcher().isWatching(); }, 5000));
    // Written once the watch is back, so its arrival shows that changes to the new log are
    // followed.
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(5, u"ann@example.com"_s, u"Last"_s, u"d"_s));
    ASSERT_TRUE(waitForMessages(4));
    EXPECT_EQ(received[3].subject, u"Last"_s);
}

// A failed read must not advance the position, or the messages behind it would be lost.
TEST_F(MailWatchTest, keepsItsPositionWhileTheIndexCannotBeRead)
{
    larkspire::testing::LogRecorder log("larkspire.feature.mail");
    startAndWatch();
    // Renaming the column makes the reader's query fail to prepare, while the insertion below
    // still works because it names no columns.
    writer->run(u"ALTER TABLE subjects RENAME COLUMN subject TO title;"_s);
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(2, u"ann@example.com"_s, u"Drift"_s, u"a"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(u"Could not prepare messages query"_s); }, 5000));
    // Row 2 is in the index but could not be read, so the position stays at 1.
    EXPECT_EQ(manager.watcher().lastRowID(), 1);
    // Renaming back is itself a write to the log, and that starts the read which finds row 2.
    writer->run(u"ALTER TABLE subjects RENAME COLUMN title TO subject;"_s);
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(received[0].subject, u"Drift"_s);
}

TEST_F(MailWatchTest, readsAgainAtTheNextWriteWhenTheIndexWasLocked)
{
    larkspire::testing::LogRecorder log("larkspire.feature.mail");
    startAndWatch();
    // Mail holds the index beyond the reader's 1 s of patience, until the reader has given up.
    writer->run(u"PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"_s
        + larkspire::testing::MailEnvelopeIndex::insertion(2, u"ann@example.com"_s, u"Locked"_s, u"a"_s));
    // Enough written within the transaction that its pages reach the log before the commit.
    writer->run(u"PRAGMA cache_size = 10; INSERT INTO summaries VALUES (1000, hex(randomblob(400000)));"_s);
    // Waits for the reader to give up, so that the commit below comes after a failed read and not
    // during its patience.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(u"locked"_s); }, 10000));
    EXPECT_TRUE(received.empty());
    // In SQLite, going back to normal locking releases the lock only at the next access to the
    // database, hence the SELECT. The commit writes to the log, which prompts the new read.
    writer->run(u"COMMIT; PRAGMA locking_mode = NORMAL; SELECT COUNT(*) FROM messages;"_s);
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(received[0].subject, u"Locked"_s);
}

// A baseline that cannot be read ends monitoring, while a missing log, as in the next test, only
// makes the watcher keep looking.
TEST(MailWatcher, endsItsRunWhenThereIsNoIndex)
{
    larkspire::testing::LogRecorder log("larkspire.feature.mail");
    larkspire::testing::TemporaryFolder home;
    EventLoopScheduler scheduler;
    MailDatabaseWatcher watcher(std::make_shared<MailDatabaseReader>(home.file(u"Envelope Index"_s)), scheduler);
    watcher.startMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.isMonitoring(); }, 5000));
    EXPECT_TRUE(log.contains(u"Could not read latest Mail RowID"_s));
}

// Each look for the log schedules the next one. Finished tasks must be dropped along the way, or a
// long run without a log would pile them up.
TEST(MailWatcher, keepsNoTaskOfItsRestartsWhileTheIndexHasNoLog)
{
    larkspire::testing::TemporaryFolder home;
    const larkspire::testing::MailEnvelopeIndex index {home.path()};
    // Leaving WAL mode removes the log, while the index itself stays readable for the baseline.
    SqliteConnection(index.path()).execute("PRAGMA journal_mode = DELETE;");
    ASSERT_FALSE(QFileInfo::exists(index.path() + u"-wal"_s));
    ManualScheduler clock;
    larkspire::testing::PendingTaskScheduler scheduler {clock};
    MailDatabaseWatcher watcher(std::make_shared<MailDatabaseReader>(index.path()), scheduler);
    watcher.startMonitoring();
    // The baseline is read on the watcher's queue; then the log is looked for once a second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.pendingCount() > 0; }, 5000));
    // At one look a second this makes about 600 restarts without real waiting; at most two tasks
    // may still be held afterwards.
    clock.advance(600);
    EXPECT_TRUE(watcher.isMonitoring());
    EXPECT_FALSE(watcher.isWatching());
    EXPECT_LE(scheduler.heldTaskCount(), 2);
}

// A link is made only from a header that is one bracketed id without spaces, line breaks or
// trailing text, and only with full disk access. In the other cases Mail itself is opened. The
// brackets appear in the link as %3C and %3E.
TEST(MailManager, opensAMessageLinkOnlyForAWellFormedMessageID)
{
    struct Case {
        QString header;
        bool fullDiskAccess;
        bool workspaceAccepts;
        std::optional<QUrl> link;
        bool opensMail;
    };
    // In the second case the workspace turns the link down, so both are expected: the link was
    // tried, and Mail was opened after it.
    const std::vector<Case> cases {
        {u"<abc.123@example.com>"_s, true, true, QUrl(u"message:%3Cabc.123@example.com%3E"_s), false},
        {u"<abc@example.com>"_s, true, false, QUrl(u"message:%3Cabc@example.com%3E"_s), true},
        {u"<abc@example.com>"_s, false, true, std::nullopt, true},
        {QString(), true, true, std::nullopt, true},
        {u"<a b@example.com>"_s, true, true, std::nullopt, true},
        {u"<a@example.com>\n<b@example.com>"_s, true, true, std::nullopt, true},
        {u"abc@example.com"_s, true, true, std::nullopt, true},
        {u"<x@y>?open=/etc/passwd"_s, true, true, std::nullopt, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.header.toStdString());
        ManualScheduler scheduler;
        larkspire::testing::RecordingDesktopWorkspace workspace;
        workspace.accepts = test.workspaceAccepts;
        larkspire::testing::RecordingApplicationActivator applications;
        FixedFullDiskAccess fullDiskAccess;
        fullDiskAccess.granted = test.fullDiskAccess;
        MailManager manager(std::make_shared<MailDatabaseReader>(), scheduler, workspace, applications, fullDiskAccess);
        MailMessage message;
        message.messageIDHeader = test.header;
        // Succeeds in every case, since either the link or Mail opens.
        EXPECT_TRUE(manager.open(message));
        EXPECT_EQ(workspace.opened.isEmpty() ? std::nullopt : std::optional<QUrl>(workspace.opened.first()), test.link);
        EXPECT_EQ(!applications.opened.isEmpty(), test.opensMail);
    }
    // Without Mail installed nothing opens.
    ManualScheduler scheduler;
    larkspire::testing::RecordingDesktopWorkspace workspace;
    larkspire::testing::RecordingApplicationActivator applications;
    // The empty message has no id to build a link from, so Mail would be the only way left, and
    // open reports the failure.
    applications.isInstalled = false;
    FixedFullDiskAccess fullDiskAccess;
    MailManager manager(std::make_shared<MailDatabaseReader>(), scheduler, workspace, applications, fullDiskAccess);
    EXPECT_FALSE(manager.open(MailMessage {}));
}

// Messages reach the manager through the shared notification center, so this test posts them
// itself and needs no index. Delivery happens within the post, which is why nothing is waited for.
TEST(MailManager, passesOnOnlyMailMessagesWhileStarted)
{
    ManualScheduler scheduler;
    larkspire::testing::RecordingDesktopWorkspace workspace;
    larkspire::testing::RecordingApplicationActivator applications;
    FixedFullDiskAccess fullDiskAccess;
    MailManager manager(std::make_shared<MailDatabaseReader>(), scheduler, workspace, applications, fullDiskAccess);
    std::vector<MailMessage> received;
    manager.onMessageReceived = [&](const MailMessage& message) { received.push_back(message); };
    MailMessage message;
    message.subject = u"Hi"_s;
    manager.startMonitoring();
    // A second start must not register a second observer, or the one message below would arrive
    // twice.
    manager.startMonitoring();
    NotificationCenter::defaultCenter().post(
        mailDatabaseDidReceiveMessage, nullptr, {{u"message"_s, QVariant::fromValue(message)}});
    // The same notification with a plain text in place of a message is ignored, so the count stays
    // at one.
    NotificationCenter::defaultCenter().post(mailDatabaseDidReceiveMessage, nullptr, {{u"message"_s, u"text"_s}});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], message);
    manager.stopMonitoring();
    // Stopping twice does no harm, and the post that follows reaches nobody.
    manager.stopMonitoring();
    NotificationCenter::defaultCenter().post(
        mailDatabaseDidReceiveMessage, nullptr, {{u"message"_s, QVariant::fromValue(message)}});
    EXPECT_EQ(received.size(), 1u);
}

// The manager must be the same object in the module and in the shell's services.
TEST(MailFeatureModule, handsItsManagerToTheShell)
{
    bool madePlatform = false;
    // Records whether the module asks for its platform. Constructing the feature must not do so,
    // and the flag is still false at the end.
    MailFeatureModule module([&] {
        madePlatform = true;
        return MailPlatform {};
    });
    larkspire::testing::FeatureConstructionEnvironment context;
    context.construct(module, true);
    ASSERT_NE(module.manager(), nullptr);
    EXPECT_EQ(context.services.mail, module.manager());
    EXPECT_FALSE(madePlatform);
}
