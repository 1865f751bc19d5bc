/*
 * Exercises the reminder store against a real JSON file in a temporary folder, with a clock that
 * stands still until a test advances it and an inactive wake source. A second store built on the
 * same path plays the part of a restarted program, so what it reads is what was saved. Tests add
 * or plant reminders, start the store or call its due check, move the clock, and then look at the
 * list, the error message, the collected deliveries or the bytes on disk. Delivery waits for
 * start() or a direct checkDue(), and a change counts only once it has been saved.
 */
#include "Features/Reminders/LocalReminderStore.h"
#include "Foundation/ManualScheduler.h"
#include "Foundation/UtcZone.h"
#include "Platform/InactiveSystemWakeEvents.h"

#include "Support/HostileFiles.h"
#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The stores are locals of the test bodies, so they are gone before the clock, the wake source and
// the list that their callbacks write to.
class LocalReminderStoreTest : public ::testing::Test {
protected:
    // Each call opens the same path again. The callback captures the fixture, so deliveries from
    // several stores of one test end up in one list.
    std::unique_ptr<LocalReminderStore> makeStore()
    {
        auto store = std::make_unique<LocalReminderStore>(path, clock, wake);
        store->onDue = [this](const LocalReminder& reminder) { delivered.append(reminder); };
        return store;
    }
    QDateTime now() const { return clock.wallNow(); }
    // Fractions are cut to whole milliseconds, so 0.1 becomes 100 ms. A negative value gives a
    // time already past.
    QDateTime in(double seconds) const { return now().addMSecs(static_cast<qint64>(seconds * 1000)); }
    // A failed ASSERT in here returns from this helper alone. A caller that must stop as well has
    // to wrap the call in ASSERT_NO_FATAL_FAILURE.
    void write(const QByteArray& contents)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // A missing file and an empty one both give an empty array, so tests that care about the
    // difference ask QFile::exists.
    QByteArray fileContents() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList deliveredTitles() const
    {
        QStringList titles;
        for (const LocalReminder& reminder : delivered) {
            titles.append(reminder.title);
        }
        return titles;
    }

    testing::TemporaryFolder folder;
    // Initialised from the folder, which must therefore be declared first.
    QString path = folder.file(QStringLiteral("data/Larkspire/Reminders.json"));
    ManualScheduler clock;
    InactiveSystemWakeEvents wake;
    QList<LocalReminder> delivered;
};

// The clock never moves here, so both in(600) calls give the very same time and the order of
// Stretch and Call rests on the tie rule alone. The padded title must come back trimmed.
TEST_F(LocalReminderStoreTest, AnAddIsSavedSortedAndReadBackByANewStore)
{
    auto store = makeStore();
    ASSERT_TRUE(store->add(QStringLiteral("  Stretch\n"), in(600), now()));
    ASSERT_TRUE(store->add(QStringLiteral("Tea"), in(60), now()));
    ASSERT_TRUE(store->add(QStringLiteral("Call"), in(600), now()));
    QStringList titles;
    for (const LocalReminder& reminder : store->reminders()) {
        titles.append(reminder.title);
    }
    // Earliest first; a new reminder goes after those of the same time.
    EXPECT_EQ(titles, (QStringList {"Tea", "Stretch", "Call"}));
    EXPECT_FALSE(store->error().has_value());
    const QByteArray saved = fileContents();
    EXPECT_TRUE(saved.startsWith("[{")) << saved.constData();
    EXPECT_TRUE(saved.contains(store->reminders().front().idString().toUtf8()));
    // Comparing the whole lists covers ids, times and order in one go, provided the file holds
    // everything the first store has in memory.
    EXPECT_EQ(makeStore()->reminders(), store->reminders());
}

TEST_F(LocalReminderStoreTest, TitlesAndTimesOutsideTheRulesAreRefusedWithTheValidationMessage)
{
    auto store = makeStore();
    // One flag is two code points and four UTF-16 units but a single visible character. 200 flags
    // are 800 units and still pass, so the title limit has to count visible characters rather than
    // QString::size().
    const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA");
    struct AddCase {
        QString title;
        double seconds;
        bool accepted;
    };
    // Each limit is tried on both sides: 200 passes and 201 fails. Zero seconds is refused too,
    // because a reminder must lie after the given now.
    const QList<AddCase> cases {
        {QStringLiteral("   "), 60, false},
        {QString(200, u'a'), 60, true},
        {QString(201, u'a'), 60, false},
        {flag.repeated(200), 60, true},
        {flag.repeated(201), 60, false},
        {QStringLiteral("Now"), 0, false},
        {QStringLiteral("Past"), -5, false},
    };
    for (const AddCase& c : cases) {
        EXPECT_EQ(store->add(c.title, in(c.seconds), now()), c.accepted) << c.title.size() << " " << c.seconds;
        if (!c.accepted) {
            EXPECT_EQ(store->error(), LocalReminderStore::validationMessage);
        }
    }
    EXPECT_FALSE(store->add(QStringLiteral("Invalid"), QDateTime(), now()));
    // Just the two accepted rows of the table are in the list; a refused add leaves nothing
    // behind.
    EXPECT_EQ(store->reminders().size(), 2);
}

TEST_F(LocalReminderStoreTest, FiveHundredPendingRefuseAnotherUntilOneFallsDue)
{
    // All but the last kept already, so the test need not save the file five hundred times.
    QList<LocalReminder> kept;
    // Due times run from 10 s upward in steps of one second, so exactly one reminder is due when
    // the clock reaches 10. None is marked notified, so each one counts towards the maximum.
    for (int i = 0; i < LocalReminderStore::maximumPending - 1; ++i) {
        kept.append(LocalReminder {QUuid::createUuid(), QStringLiteral("R%1").arg(i), in(10 + i).toUTC(), false});
    }
    ASSERT_NO_FATAL_FAILURE(write(LocalReminderCoding::encode(kept)));
    auto store = makeStore();
    ASSERT_EQ(store->reminders().size(), kept.size());
    // Lies one second after the last kept reminder, which leaves R0 the earliest.
    ASSERT_TRUE(store->add(QStringLiteral("The last"), in(10.0 + double(kept.size())), now()));
    EXPECT_FALSE(store->add(QStringLiteral("One more"), in(5000), now()));
    EXPECT_EQ(store->error(), LocalReminderStore::validationMessage);
    clock.advance(10);
    // The store was never started, so the check is called by hand. The clock stands exactly on
    // R0's time, which already counts as due, while R1 is a second away.
    store->checkDue(now());
    EXPECT_EQ(deliveredTitles(), QStringList {"R0"});
    // R0 is now notified and no longer pending, and that frees its place.
    EXPECT_TRUE(store->add(QStringLiteral("One more"), in(5000), now()));
}

// Walks one clock through the ways a reminder can be delivered. Missed falls due at 1 s, the twins
// at 60 s and Later at 120 s, while the store is started at 30 s, stopped at 60 s and started
// again at 160 s.
TEST_F(LocalReminderStoreTest, DueRemindersComeByTimerAtStartAndInOrderOfTimeThenId)
{
    auto store = makeStore();
    ASSERT_TRUE(store->add(QStringLiteral("Missed"), in(1), now()));
    ASSERT_TRUE(store->add(QStringLiteral("Later"), in(120), now()));
    ASSERT_TRUE(store->add(QStringLiteral("Twin A"), in(60), now()));
    ASSERT_TRUE(store->add(QStringLiteral("Twin B"), in(60), now()));
    EXPECT_FALSE(store->hasTimer());
    clock.advance(30);
    EXPECT_TRUE(delivered.isEmpty()) << "nothing falls due before start()";

    store->start();
    // What is overdue is handed over within start() itself, without the clock moving again.
    EXPECT_EQ(deliveredTitles(), QStringList {"Missed"});
    // The callback gets the reminder as it was before being marked; the saved one is marked, as
    // the reread at the end shows.
    EXPECT_FALSE(delivered.front().notified);
    EXPECT_TRUE(store->hasTimer());
    // 30 + 29.9 is 59.9 s, just short of the twins. The next 0.1 s brings them both in one go.
    clock.advance(29.9);
    EXPECT_EQ(delivered.size(), 1);
    clock.advance(0.1);
    ASSERT_EQ(delivered.size(), 3);
    // The list keeps the twins in the order they were added, at places 1 and 2 behind Missed, but
    // delivery goes by id. Ids differ from run to run, so the expected first twin has to be worked
    // out here.
    const bool aFirst = store->reminders()[1].idString() < store->reminders()[2].idString();
    EXPECT_EQ(delivered[1].title, aFirst ? QStringLiteral("Twin A") : QStringLiteral("Twin B"));
    EXPECT_LT(delivered[1].idString(), delivered[2].idString());

    store->stop();
    EXPECT_FALSE(store->hasTimer());
    // Takes the clock to 160 s, past Later's time, while stopped. Later must wait for the next
    // start() and not get lost.
    clock.advance(100);
    EXPECT_EQ(delivered.size(), 3);
    store->start();
    EXPECT_EQ(deliveredTitles().last(), QStringLiteral("Later"));
    EXPECT_FALSE(store->hasTimer()) << "nothing is pending";
    // Reads the marks from the file. Without them on disk, a restarted program would deliver the
    // same reminders again.
    const auto reread = makeStore();
    for (const LocalReminder& reminder : reread->reminders()) {
        EXPECT_TRUE(reminder.notified) << reminder.title.toStdString();
    }
}

// Old is delivered and then left for eight days, 691,200 s, which is more than a week's 604,800 s.
// Keep falls due while the store is stopped, so it is 591,260 s late at the end, still pending and
// less than a week past its time.
TEST_F(LocalReminderStoreTest, NotifiedRemindersLeaveAWeekAfterTheirTimeByAnAddNotByARemove)
{
    auto store = makeStore();
    ASSERT_TRUE(store->add(QStringLiteral("Old"), in(60), now()));
    ASSERT_TRUE(store->add(QStringLiteral("Keep"), in(100'000), now()));
    store->start();
    clock.advance(60);
    ASSERT_EQ(deliveredTitles(), QStringList {"Old"});
    store->stop();
    clock.advance(8 * 86'400);
    EXPECT_TRUE(store->remove(QUuid::createUuid())) << "an unknown id still rewrites the file";
    // Old is past its week but still listed: a remove saves the list without clearing out old
    // entries.
    EXPECT_EQ(store->reminders().size(), 2);
    // This add is what drops Old. Keep comes before New because its time is earlier.
    ASSERT_TRUE(store->add(QStringLiteral("New"), in(60), now()));
    QStringList titles;
    for (const LocalReminder& reminder : store->reminders()) {
        titles.append(reminder.title);
    }
    EXPECT_EQ(titles, (QStringList {"Keep", "New"}));
}

TEST_F(LocalReminderStoreTest, UnreadableFilesAreKeptByteForByteAndRefuseEverySaveUntilCleared)
{
    const QByteArray good
        = R"([{"id":"0E3F2A10-5B6C-4D7E-8F90-A1B2C3D4E5F6","title":"A","dueAt":800000000,"notified":false}])";
    // In order: JSON cut off in the middle, a missing field, an id that is no UUID, a time that is
    // text, a time far beyond what a date can hold, and an object where an array belongs. One bad
    // entry makes the whole file unreadable.
    const QList<QByteArray> bad {
        good.left(good.size() - 5),
        R"([{"id":"0E3F2A10-5B6C-4D7E-8F90-A1B2C3D4E5F6","title":"A","dueAt":800000000}])",
        R"([{"id":"x","title":"A","dueAt":800000000,"notified":false}])",
        R"([{"id":"0E3F2A10-5B6C-4D7E-8F90-A1B2C3D4E5F6","title":"A","dueAt":"soon","notified":false}])",
        R"([{"id":"0E3F2A10-5B6C-4D7E-8F90-A1B2C3D4E5F6","title":"A","dueAt":1e300,"notified":false}])",
        R"({"id":"0E3F2A10-5B6C-4D7E-8F90-A1B2C3D4E5F6","title":"A","dueAt":800000000,"notified":false})",
    };
    for (const QByteArray& contents : bad) {
        write(contents);
        auto store = makeStore();
        EXPECT_TRUE(store->reminders().isEmpty()) << contents.constData();
        EXPECT_EQ(store->error(), LocalReminderStore::readFailureMessage) << contents.constData();
        // Saving now would replace contents the store could not read, so both adding and removing
        // are refused.
        EXPECT_FALSE(store->add(QStringLiteral("New"), in(60), now()));
        EXPECT_FALSE(store->remove(QUuid::createUuid()));
        // Starting must not write either; the bytes are compared right after it.
        store->start();
        EXPECT_EQ(fileContents(), contents);
        EXPECT_EQ(store->error(), LocalReminderStore::readFailureMessage);
        // Clearing is the way out: it deletes the file and the error together, and adding works
        // again. The file this add leaves is overwritten by the next round's write.
        store->clear();
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(store->error().has_value());
        EXPECT_TRUE(store->add(QStringLiteral("New"), in(60), now()));
    }
    // A lower-case id is read as well, but it is given back in upper case.
    write(QByteArray(good).replace("0E3F2A10-5B6C-4D7E-8F90-A1B2C3D4E5F6", "0e3f2a10-5b6c-4d7e-8f90-a1b2c3d4e5f6"));
    auto store = makeStore();
    ASSERT_EQ(store->reminders().size(), 1);
    // The number in the file counts seconds from the start of 2001 in UTC, not from 1970.
    EXPECT_EQ(
        store->reminders().front().dueAt, QDateTime(QDate(2001, 1, 1), QTime(0, 0), utcZone()).addSecs(800'000'000));
    EXPECT_EQ(store->reminders().front().idString(), QStringLiteral("0E3F2A10-5B6C-4D7E-8F90-A1B2C3D4E5F6"));
}

// Opening a FIFO for reading normally blocks until someone writes to it, so a store that simply
// opened the path could hang here instead of failing.
TEST_F(LocalReminderStoreTest, AFifoADeviceOrAHugeFileInItsPlaceIsUnreadableAndLeftThere)
{
    for (const testing::HostileFile& hostile : testing::hostileFiles()) {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(hostile.plant(path, LocalReminderStore::maximumFileBytes)) << hostile.name;
        auto store = makeStore();
        EXPECT_TRUE(store->reminders().isEmpty()) << hostile.name;
        EXPECT_EQ(store->error(), LocalReminderStore::readFailureMessage) << hostile.name;
        EXPECT_FALSE(store->add(QStringLiteral("New"), in(60), now())) << hostile.name;
        // exists() follows links and is false for one whose target is gone, so the link itself is
        // asked about first.
        EXPECT_TRUE(QFileInfo(path).isSymLink() || QFileInfo(path).exists()) << hostile.name;
        // Clears the path for the next kind of file. For a link this removes the link and leaves
        // its target alone.
        ASSERT_TRUE(QFile::remove(path));
    }
}

// The data folder is moved aside and later put back unharmed, so the same store meets first a disk
// it cannot write to and then one it can.
TEST_F(LocalReminderStoreTest, AFailedSaveKeepsTheListDeliversNothingAndTheNextSaveCatchesUp)
{
    auto store = makeStore();
    ASSERT_TRUE(store->add(QStringLiteral("Tea"), in(60), now()));
    store->start();
    const QByteArray before = fileContents();
    // The folder the file lives in becomes a file: nothing can be written there.
    const QString folderPath = QFileInfo(path).path();
    const QString aside = folderPath + QStringLiteral(".aside");
    ASSERT_TRUE(QDir().rename(folderPath, aside));
    {
        // Opening creates the empty file, and the end of the block closes it.
        QFile blocker(folderPath);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(store->add(QStringLiteral("Walk"), in(30), now()));
    EXPECT_EQ(store->error(), LocalReminderStore::saveFailureMessage);
    EXPECT_EQ(store->reminders().size(), 1);
    // Tea falls due, but its notified mark cannot be saved, so it is held back and stays pending.
    // No timer is left running, so the store does not keep retrying by itself.
    clock.advance(60);
    EXPECT_TRUE(delivered.isEmpty());
    EXPECT_TRUE(store->reminders().front().isPending());
    EXPECT_FALSE(store->hasTimer());

    ASSERT_TRUE(QFile::remove(folderPath));
    ASSERT_TRUE(QDir().rename(aside, folderPath));
    EXPECT_EQ(fileContents(), before);
    // The successful save is what arms the timer again. Walk is due at 90 s, so the delivery after
    // a further 0.1 s can only be the overdue Tea.
    ASSERT_TRUE(store->add(QStringLiteral("Walk"), in(30), now()));
    EXPECT_FALSE(store->error().has_value());
    clock.advance(0.1);
    EXPECT_EQ(deliveredTitles(), QStringList {"Tea"}) << "an overdue reminder comes 0.1 s after the timer is armed";
}

} // namespace
} // namespace larkspire
