#include "Features/Mail/MailManager.h"
#include "Features/Mail/MailFeatureModule.h"

#include "MailFixture.h"

#include "Core/FeatureServices/FeatureConstruction.h"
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

using namespace larkspire;

namespace {

class FixedFullDiskAccess final : public FullDiskAccessAuthorization {
public:
    bool granted = true;
    bool hasPermission() const override { return granted; }
};

// Mail itself, keeping its index open.
using MailWriter = larkspire::testing::SqliteWriterProcess;

class MailWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writer = std::make_unique<MailWriter>(index.path());
        writer->run(u"PRAGMA journal_mode = WAL; SELECT COUNT(*) FROM messages;"_qs);
        writer->run(larkspire::testing::MailEnvelopeIndex::insertion(1, u"old@example.com"_qs, u"Before"_qs, u"x"_qs));
        const MailDatabaseReader reader(index.path());
        ASSERT_TRUE(QTest::qWaitFor([&] { return reader.latestRowID() == 1; }, 5000));
        ASSERT_TRUE(QFileInfo::exists(index.path() + u"-wal"_qs));
        manager.onMessageReceived = [this](const MailMessage& message) { received.push_back(message); };
    }

    void startAndWatch()
    {
        manager.startMonitoring();
        ASSERT_TRUE(QTest::qWaitFor([&] { return manager.watcher().isWatching(); }, 5000));
    }

    bool waitForMessages(size_t count, int milliseconds = 5000)
    {
        return QTest::qWaitFor([&] { return received.size() >= count; }, milliseconds);
    }
    // Writes one more inbox message and waits until it is announced: whatever the writes before it
    // still give comes first.
    bool announcesALaterMessage(qint64 rowID)
    {
        writer->run(
            larkspire::testing::MailEnvelopeIndex::insertion(rowID, u"zoe@example.com"_qs, u"Later"_qs, u"z"_qs));
        return QTest::qWaitFor([&] { return !received.empty() && received.back().subject == u"Later"_qs; }, 10000);
    }
    // How many times the watcher has set out to read a message again for its preview.
    long previewLooks() const { return managerTasks.scheduledWithDelay(MailDatabaseWatcher::refreshSeconds); }

    larkspire::testing::TemporaryFolder home;
    larkspire::testing::MailEnvelopeIndex index {home.path()};
    std::unique_ptr<MailWriter> writer;
    EventLoopScheduler scheduler;
    larkspire::testing::PendingTaskScheduler managerTasks {scheduler};
    larkspire::testing::RecordingDesktopWorkspace workspace;
    larkspire::testing::RecordingApplicationActivator applications;
    FixedFullDiskAccess fullDiskAccess;
    MailManager manager {
        std::make_shared<MailDatabaseReader>(index.path()), managerTasks, workspace, applications, fullDiskAccess};
    std::vector<MailMessage> received;
};

} // namespace

TEST_F(MailWatchTest, deliversEachNewInboxMessageOnceAfterTheLogIsQuiet)
{
    startAndWatch();
    EXPECT_EQ(manager.watcher().lastRowID(), 1);
    // Three writes 0.1 s apart, closer than the read after the log is quiet: one read after the last.
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(2, u"ann@example.com"_qs, u"One"_qs, u"a"_qs));
    QTest::qWait(100);
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(3, u"bob@example.com"_qs, u"Sent"_qs, u"b"_qs, 2));
    QTest::qWait(100);
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(4, u"eve@example.com"_qs, u"Two"_qs, u"c"_qs));
    ASSERT_TRUE(waitForMessages(2));
    EXPECT_EQ(manager.watcher().lastRowID(), 4);
    ASSERT_TRUE(announcesALaterMessage(5));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].subject, u"One"_qs);
    EXPECT_EQ(received[1].subject, u"Two"_qs);

    // Starting again changes nothing; a stop and a start take a new baseline.
    manager.startMonitoring();
    manager.stopMonitoring();
    // Written while stopped, and in the index before the start: the new baseline holds it.
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(6, u"ann@example.com"_qs, u"While off"_qs, u"d"_qs));
    const MailDatabaseReader reader(index.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.latestRowID() == 6; }, 5000));
    startAndWatch();
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(7, u"ann@example.com"_qs, u"After"_qs, u"e"_qs));
    ASSERT_TRUE(waitForMessages(4));
    EXPECT_EQ(received[3].subject, u"After"_qs);
    ASSERT_TRUE(announcesALaterMessage(8));
    EXPECT_EQ(received.size(), 5u);
}

TEST_F(MailWatchTest, waitsForThePreviewBeforeAnnouncing)
{
    startAndWatch();
    const long looks = previewLooks();
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(2, u"ann@example.com"_qs, u"Slow"_qs, std::nullopt));
    // Read twice more without its preview: the third look is asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return previewLooks() >= looks + 3; }, 10000));
    EXPECT_TRUE(received.empty());
    writer->run(u"INSERT INTO summaries VALUES (2, 'Arrived'); UPDATE messages SET summary = 2 WHERE ROWID = 2;"_qs);
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(received[0].summary, u"Arrived"_qs);

    // One whose preview never comes is announced after the tenth re-read.
    const long before = previewLooks();
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(3, u"ann@example.com"_qs, u"Never"_qs, std::nullopt));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return previewLooks() >= before + MailDatabaseWatcher::maximumRefreshAttempts; }, 20000));
    EXPECT_EQ(received.size(), 1u) << "read again nine times, and the tenth is still to come";
    ASSERT_TRUE(waitForMessages(2, 10000));
    EXPECT_EQ(previewLooks(), before + MailDatabaseWatcher::maximumRefreshAttempts);
    EXPECT_EQ(received[1].summary, std::nullopt);
}

TEST_F(MailWatchTest, watchesTheLogAgainWhenItIsReplaced)
{
    startAndWatch();
    // The last connection closing deletes the log.
    writer->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.watcher().isWatching(); }, 5000));
    writer = std::make_unique<MailWriter>(index.path());
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(2, u"ann@example.com"_qs, u"Meanwhile"_qs, u"a"_qs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.watcher().isWatching(); }, 5000));
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(3, u"ann@example.com"_qs, u"Next"_qs, u"b"_qs));
    ASSERT_TRUE(waitForMessages(2));
    EXPECT_EQ(received[0].subject, u"Meanwhile"_qs);
    EXPECT_EQ(received[1].subject, u"Next"_qs);

    // A log moved away is left, and the one that takes its place is watched.
    ASSERT_TRUE(QFile::rename(index.path() + u"-wal"_qs, index.path() + u"-wal.moved"_qs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.watcher().isWatching(); }, 5000));
    writer->close();
    writer = std::make_unique<MailWriter>(index.path());
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(4, u"ann@example.com"_qs, u"Moved"_qs, u"c"_qs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.watcher().isWatching(); }, 5000));
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(5, u"ann@example.com"_qs, u"Last"_qs, u"d"_qs));
    ASSERT_TRUE(waitForMessages(4));
    EXPECT_EQ(received[3].subject, u"Last"_qs);
}

TEST_F(MailWatchTest, keepsItsPositionWhileTheIndexCannotBeRead)
{
    larkspire::testing::LogRecorder log("larkspire.feature.mail");
    startAndWatch();
    writer->run(u"ALTER TABLE subjects RENAME COLUMN subject TO title;"_qs);
    writer->run(larkspire::testing::MailEnvelopeIndex::insertion(2, u"ann@example.com"_qs, u"Drift"_qs, u"a"_qs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(u"Could not prepare messages query"_qs); }, 5000));
    EXPECT_EQ(manager.watcher().lastRowID(), 1);
    writer->run(u"ALTER TABLE subjects RENAME COLUMN title TO subject;"_qs);
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(received[0].subject, u"Drift"_qs);
}

TEST_F(MailWatchTest, readsAgainAtTheNextWriteWhenTheIndexWasLocked)
{
    larkspire::testing::LogRecorder log("larkspire.feature.mail");
    startAndWatch();
    // Mail holds the index beyond the reader's 1 s of patience, until the reader has given up.
    writer->run(u"PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"_qs
        + larkspire::testing::MailEnvelopeIndex::insertion(2, u"ann@example.com"_qs, u"Locked"_qs, u"a"_qs));
    // Enough written within the transaction that its pages reach the log before the commit.
    writer->run(u"PRAGMA cache_size = 10; INSERT INTO summaries VALUES (1000, hex(randomblob(400000)));"_qs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(u"locked"_qs); }, 10000));
    EXPECT_TRUE(received.empty());
    writer->run(u"COMMIT; PRAGMA locking_mode = NORMAL; SELECT COUNT(*) FROM messages;"_qs);
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(received[0].subject, u"Locked"_qs);
}

TEST(MailWatcher, endsItsRunWhenThereIsNoIndex)
{
    larkspire::testing::LogRecorder log("larkspire.feature.mail");
    larkspire::testing::TemporaryFolder home;
    EventLoopScheduler scheduler;
    MailDatabaseWatcher watcher(std::make_shared<MailDatabaseReader>(home.file(u"Envelope Index"_qs)), scheduler);
    watcher.startMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.isMonitoring(); }, 5000));
    EXPECT_TRUE(log.contains(u"Could not read latest Mail RowID"_qs));
}

TEST(MailWatcher, keepsNoTaskOfItsRestartsWhileTheIndexHasNoLog)
{
    larkspire::testing::TemporaryFolder home;
    const larkspire::testing::MailEnvelopeIndex index {home.path()};
    SqliteConnection(index.path()).execute("PRAGMA journal_mode = DELETE;");
    ASSERT_FALSE(QFileInfo::exists(index.path() + u"-wal"_qs));
    ManualScheduler clock;
    larkspire::testing::PendingTaskScheduler scheduler {clock};
    MailDatabaseWatcher watcher(std::make_shared<MailDatabaseReader>(index.path()), scheduler);
    watcher.startMonitoring();
    // The baseline is read on the watcher's queue; then the log is looked for once a second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.pendingCount() > 0; }, 5000));
    clock.advance(600);
    EXPECT_TRUE(watcher.isMonitoring());
    EXPECT_FALSE(watcher.isWatching());
    EXPECT_LE(scheduler.heldTaskCount(), 2);
}

TEST(MailManager, opensAMessageLinkOnlyForAWellFormedMessageID)
{
    struct Case {
        QString header;
        bool fullDiskAccess;
        bool workspaceAccepts;
        std::optional<QUrl> link;
        bool opensMail;
    };
    const std::vector<Case> cases {
        {u"<abc.123@example.com>"_qs, true, true, QUrl(u"message:%3Cabc.123@example.com%3E"_qs), false},
        {u"<abc@example.com>"_qs, true, false, QUrl(u"message:%3Cabc@example.com%3E"_qs), true},
        {u"<abc@example.com>"_qs, false, true, std::nullopt, true},
        {QString(), true, true, std::nullopt, true},
        {u"<a b@example.com>"_qs, true, true, std::nullopt, true},
        {u"<a@example.com>\n<b@example.com>"_qs, true, true, std::nullopt, true},
        {u"abc@example.com"_qs, true, true, std::nullopt, true},
        {u"<x@y>?open=/etc/passwd"_qs, true, true, std::nullopt, true},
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
        EXPECT_TRUE(manager.open(message));
        EXPECT_EQ(workspace.opened.isEmpty() ? std::nullopt : std::optional<QUrl>(workspace.opened.first()), test.link);
        EXPECT_EQ(!applications.opened.isEmpty(), test.opensMail);
    }
    // Without Mail installed nothing opens.
    ManualScheduler scheduler;
    larkspire::testing::RecordingDesktopWorkspace workspace;
    larkspire::testing::RecordingApplicationActivator applications;
    applications.isInstalled = false;
    FixedFullDiskAccess fullDiskAccess;
    MailManager manager(std::make_shared<MailDatabaseReader>(), scheduler, workspace, applications, fullDiskAccess);
    EXPECT_FALSE(manager.open(MailMessage {}));
}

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
    message.subject = u"Hi"_qs;
    manager.startMonitoring();
    manager.startMonitoring();
    NotificationCenter::defaultCenter().post(
        mailDatabaseDidReceiveMessage, nullptr, {{u"message"_qs, QVariant::fromValue(message)}});
    NotificationCenter::defaultCenter().post(mailDatabaseDidReceiveMessage, nullptr, {{u"message"_qs, u"text"_qs}});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], message);
    manager.stopMonitoring();
    manager.stopMonitoring();
    NotificationCenter::defaultCenter().post(
        mailDatabaseDidReceiveMessage, nullptr, {{u"message"_qs, QVariant::fromValue(message)}});
    EXPECT_EQ(received.size(), 1u);
}

TEST(MailFeatureModule, handsItsManagerToTheShell)
{
    bool madePlatform = false;
    MailFeatureModule module([&] {
        madePlatform = true;
        return MailPlatform {};
    });
    FeatureConstruction construction;
    module.declareConstruction(construction);
    larkspire::testing::FeatureConstructionEnvironment context;
    FeatureEnvironment environment = context.environment(true);
    construction.run(environment);
    ASSERT_NE(module.manager(), nullptr);
    EXPECT_EQ(context.services.mail, module.manager());
    EXPECT_FALSE(madePlatform);
}
