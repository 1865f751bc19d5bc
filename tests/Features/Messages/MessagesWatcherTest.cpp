/*
 * Tests how new messages in a SQLite file reach the manager's callback, how a message is opened
 * and what the feature module hands out. The fixture's writer adds rows, the manager's watcher
 * reads them, and what it announces lands in a list that the tests wait on while the event loop
 * runs. To show that a row was skipped, a test waits until a later row has been read and then
 * counts. The tests after the fixture's own write no rows: they record what gets opened and
 * whether the platform is made.
 */
#include "Features/Messages/MessagesFeatureModule.h"
#include "Features/Messages/MessagesManager.h"
#include "Foundation/UtcZone.h"

#include "MessagesFixture.h"

#include "Core/Data/SqliteConnection.h"
#include "Foundation/EventLoopScheduler.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveContactsStore.h"
#include "Support/FeatureConstructionEnvironment.h"
#include "Support/LogRecorder.h"
#include "Support/PendingTaskScheduler.h"
#include "Support/RecordingOpeners.h"
#include "Support/SqliteWriterProcess.h"
#include "Support/TemporaryFolder.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace larkspire;

namespace {

// A date of now in Messages' form: nanoseconds since 2001.
qint64 messagesNow()
{
    // One second after the reference is 1000 ms, which the factor turns into 1000000000 ns.
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), utcZone());
    return reference.msecsTo(QDateTime::currentDateTimeUtc()) * 1000000;
}

// Members are built in the order declared, so manager comes after the scheduler, workspace and
// activator it is given and is destroyed before them. It gets its path before SetUp has made a
// database there.
class MessagesWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            // The inner block closes this connection before the writer starts. Row 1 stands for
            // history that was there before monitoring.
            SqliteConnection database(path);
            database.execute(larkspire::testing::messagesDatabaseSchema);
            database.execute("INSERT INTO message VALUES (1, 'old', NULL, 0, 1, 0, NULL, 0, 0);");
        }
        writer = std::make_unique<larkspire::testing::SqliteWriterProcess>(path);
        // The count itself is not used: the query makes the writer open the database, and
        // monitoring starts once the -wal file is there.
        writer->run(u"SELECT COUNT(*) FROM message;"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(path + u"-wal"_s); }, 5000));
        // Set before monitoring starts, so that no announcement can miss it.
        manager.onMessageReceived = [this](const MessagesMessage& message) { received.push_back(message); };
        manager.startMonitoring();
        ASSERT_TRUE(QTest::qWaitFor([&] { return manager.watcher().isWatching(); }, 5000));
        // The stored row counts as read, so the tests number their rows from 2.
        EXPECT_EQ(manager.watcher().lastRowID(), 1);
    }

    // A null text becomes SQL NULL, an empty but non-null one ''. The text goes between the quotes
    // unchanged, so it must hold no quote itself. The default date is worked out at each call, so
    // it falls after the start.
    void addMessage(qint64 rowID, const QString& text, qint64 date = messagesNow())
    {
        writer->run(QStringLiteral("INSERT INTO message VALUES (%1, %2, NULL, %3, 2, 0, NULL, 0, 0);")
                .arg(rowID)
                .arg(text.isNull() ? QStringLiteral("NULL") : u'\'' + text + u'\'')
                .arg(date));
    }

    // True means at least count messages; an exact number needs its own check. Events are
    // processed during the wait, which lets the watcher's tasks run.
    bool waitForMessages(size_t count, int milliseconds = 5000)
    {
        return QTest::qWaitFor([&] { return received.size() >= count; }, milliseconds);
    }
    // Writes a message from before the start, which is never announced, and waits until the watcher
    // has read it: whatever the writes before it still give comes first.
    bool writeAndReadPastAnOlderMessage(qint64 rowID)
    {
        // Date 0 is the start of 2001. The wait is for lastRowID to equal rowID, so pass a number
        // higher than those already written.
        addMessage(rowID, u"Older"_s, 0);
        return QTest::qWaitFor([&] { return manager.watcher().lastRowID() == rowID; }, 10000);
    }
    // How many times the watcher has set out to read a message again for its content.
    long contentLooks() const { return managerTasks.scheduledWithDelay(MessagesDatabaseWatcher::refreshSeconds); }

    larkspire::testing::TemporaryFolder folder;
    QString path = folder.file(QStringLiteral("chat.db"));
    std::unique_ptr<larkspire::testing::SqliteWriterProcess> writer;
    EventLoopScheduler scheduler;
    larkspire::testing::PendingTaskScheduler managerTasks {scheduler};
    larkspire::testing::RecordingDesktopWorkspace workspace;
    larkspire::testing::RecordingApplicationActivator applications;
    MessagesManager manager {
        std::make_shared<MessagesDatabaseReader>(
            std::make_shared<MessagesContactResolver>(std::make_shared<InactiveContactsStore>()), path),
        managerTasks, workspace, applications};
    std::vector<MessagesMessage> received;
};

} // namespace

TEST_F(MessagesWatchTest, deliversNewMessagesOnceAndSkipsOlderOnes)
{
    // Just row 3 is to be announced: row 2 is dated before the start, and row 4 is a tapback on
    // another message.
    addMessage(2, u"Before the start"_s, 0);
    addMessage(3, u"Hello"_s);
    writer->run(u"INSERT INTO message VALUES (4, 'tapback', NULL, 0, 2, 0, 'p:0/GUID', 2000, 0);"_s);
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return manager.watcher().lastRowID() == 4; }, 10000));
    // Reading on to row 5 gives a second Hello, or a late row 2 or 4, time to turn up before the
    // count is checked.
    ASSERT_TRUE(writeAndReadPastAnOlderMessage(5));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].parts, QList<MessagesMessagePart> {u"Hello"_s});
    EXPECT_EQ(received[0].sender.identifier, u"ann@example.com"_s);
}

TEST_F(MessagesWatchTest, waitsForAnAttachmentsFile)
{
    const QString photo = folder.file(QStringLiteral("photo.jpg"));
    // Attachment 20 is joined to message 2 before that message exists, so the link is there at the
    // first read. The photo is not on disk yet.
    writer->run(QStringLiteral("INSERT INTO attachment VALUES (20, '%1', 'photo.jpg', NULL, 'public.jpeg', 0);"
                               "INSERT INTO message_attachment_join VALUES (1, 2, 20);")
            .arg(photo));
    const long looks = contentLooks();
    addMessage(2, QString());
    // Read twice more while its file is missing: the third look is asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return contentLooks() >= looks + 3; }, 10000));
    EXPECT_TRUE(received.empty());
    // Opening for writing creates an empty file; its presence is enough for the message to be
    // delivered.
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(waitForMessages(1));
    const auto& attachment = std::get<MessagesAttachment>(received[0].parts.at(0));
    EXPECT_EQ(attachment.fileURL, QUrl::fromLocalFile(photo));

    // One that never gains content is dropped after the tenth re-read.
    larkspire::testing::LogRecorder log("larkspire.feature.messages");
    // Row 3 has neither text nor a joined attachment, so no re-read can complete it.
    addMessage(3, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(u"Ignoring incomplete Messages row"_s); }, 8000));
    EXPECT_EQ(received.size(), 1u);
}

TEST(MessagesManager, opensTheConversationOrTheApplication)
{
    struct Case {
        QString handle;
        bool isGroup;
        bool workspaceAccepts;
        std::optional<QUrl> link;
        bool opensApplication;
    };
    // A single person's handle becomes a link with its spaces percent-encoded. The application
    // opens when the workspace refuses the link, as in the second case, and directly for a group
    // or a blank handle, where no link is tried.
    const std::vector<Case> cases {
        {u"+1 555 0001"_s, false, true, QUrl(u"im:+1%20555%200001"_s), false},
        {u"ann@example.com"_s, false, false, QUrl(u"im:ann@example.com"_s), true},
        {u"ann@example.com"_s, true, true, std::nullopt, true},
        {u"  "_s, false, true, std::nullopt, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.handle.toStdString());
        ManualScheduler scheduler;
        larkspire::testing::RecordingDesktopWorkspace workspace;
        workspace.accepts = test.workspaceAccepts;
        larkspire::testing::RecordingApplicationActivator applications;
        MessagesManager manager(std::make_shared<MessagesDatabaseReader>(std::make_shared<MessagesContactResolver>(
                                    std::make_shared<InactiveContactsStore>())),
            scheduler, workspace, applications);
        MessagesMessage message;
        message.sender.identifier = test.handle;
        message.conversation = MessagesConversation {std::nullopt, test.isGroup};
        manager.open(message);
        EXPECT_EQ(workspace.opened.isEmpty() ? std::nullopt : std::optional<QUrl>(workspace.opened.first()), test.link);
        EXPECT_EQ(applications.opened,
            test.opensApplication ? QStringList {MessagesManager::messagesApplicationID} : QStringList {});
    }
}

TEST(MessagesFeatureModule, handsItsManagerToTheShell)
{
    bool madePlatform = false;
    // The factory notes that it ran. The module must offer its manager here without asking for the
    // platform.
    MessagesFeatureModule module([&] {
        madePlatform = true;
        return MessagesPlatform {};
    });
    larkspire::testing::FeatureConstructionEnvironment context;
    context.construct(module, true);
    ASSERT_NE(module.manager(), nullptr);
    EXPECT_EQ(context.services.messages, module.manager());
    EXPECT_FALSE(madePlatform);
    // Under UI tests no audio message plays.
    ASSERT_NE(module.audioPlayback(), nullptr);
    EXPECT_FALSE(module.audioPlayback()->load());
}
