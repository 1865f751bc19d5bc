/*
 * Checks how the Clock app's timer is read from three sources, the preferences file, the log
 * stream and the menu bar, and then the monitor that joins them. The parsers get literal input.
 * The monitor runs with a real file watch and a shell script as its log tool, so its tests wait on
 * the Qt event loop. Snapshots collect in delivered through the change handler, while state()
 * shows what the monitor holds between deliveries. The test sets the monitor's date, but the
 * monitor's delays pass in real time.
 */
#include "Features/Timer/ClockTimerMonitor.h"
#include "Features/Timer/ClockMenuBarReading.h"
#include "Features/Timer/ClockTimerLogMessages.h"
#include "Features/Timer/ClockTimerPreferences.h"
#include "Foundation/UtcZone.h"
#include "Platform/Linux/InotifyFileChangeWatch.h"

#include "Support/DBusOrder.h"
#include "Support/HostileFiles.h"
#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {
namespace {

// One timer entry of a generated property list. A null id or modified leaves the key out
// altogether, which is not the same as an empty value.
struct FixtureTimer {
    const char* id;
    const char* title;
    int state;
    double duration;
    const char* modified;
};

// Builds the layout that the loader expects: a MTTimers dictionary inside another, holding an
// array whose entries wrap their fields in a $MTTimer dictionary. Texts go in unescaped, so they
// must hold no XML markup.
QString timerPlist(const std::vector<FixtureTimer>& timers)
{
    QString entries;
    for (const FixtureTimer& t : timers) {
        entries += QStringLiteral("<dict><key>$MTTimer</key><dict>");
        if (t.id != nullptr) {
            entries += QStringLiteral("<key>MTTimerID</key><string>%1</string>").arg(QLatin1String(t.id));
        }
        entries += QStringLiteral("<key>MTTimerTitle</key><string>%1</string>").arg(QLatin1String(t.title));
        entries += QStringLiteral("<key>MTTimerState</key><integer>%1</integer>").arg(t.state);
        entries += QStringLiteral("<key>MTTimerDuration</key><real>%1</real>").arg(t.duration);
        if (t.modified != nullptr) {
            entries
                += QStringLiteral("<key>MTTimerLastModifiedDate</key><date>%1</date>").arg(QLatin1String(t.modified));
        }
        entries += QStringLiteral("</dict></dict>");
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                          "<key>MTTimers</key><dict><key>MTTimers</key><array>%1</array></dict></dict></plist>")
        .arg(entries);
}

// Writes in place, so an existing file is emptied first and not replaced by another one. A short
// write counts as a failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Converts with the plistutil program, which the machine must have; if it can't be started,
// execute gives a negative code and the result is false. The XML source stays beside the result
// with .xml added to its name.
bool writeBinaryPlist(const QString& path, const QString& xml)
{
    const QString source = path + QStringLiteral(".xml");
    return writeFile(source, xml.toUtf8())
        && QProcess::execute(QStringLiteral("plistutil"),
               {QStringLiteral("-i"), source, QStringLiteral("-o"), path, QStringLiteral("-f"), QStringLiteral("bin")})
        == 0;
}

TEST(ClockTimerPreferencesTest, TheRunningTimerElseTheNewestIsChosenAndBadFieldsTakeTheirDefaults)
{
    const testing::TemporaryFolder folder;
    const QString path = folder.file(QStringLiteral("com.apple.mobiletimerd.plist"));
    // Binary, as the daemon writes it: A stopped today, B running last week.
    ASSERT_TRUE(writeBinaryPlist(path,
        timerPlist({{"aaaa", "A", 1, 60, "2026-12-16T10:00:00Z"}, {"bbbb", "B", 2, 300, "2026-12-09T10:00:00Z"}})));
    // Running outweighs the date: B was modified a week before A and is still the one chosen.
    EXPECT_EQ(ClockTimerPreferences::load(path)->identifier, QStringLiteral("bbbb"));

    struct ChoiceCase {
        std::vector<FixtureTimer> timers;
        const char* chosen;
    };
    // No timer here is in state 2, so the dates decide: b at 11:00 beats a at 10:00. Where only a
    // has a date, or none has one, the first entry, a, is chosen.
    const ChoiceCase cases[] = {
        {{{"a", "A", 1, 60, "2026-12-16T10:00:00Z"}, {"b", "B", 4, 60, "2026-12-16T11:00:00Z"},
             {"c", "C", 1, 60, nullptr}},
            "b"},
        {{{"a", "A", 1, 60, "2026-12-16T10:00:00Z"}, {"b", "B", 4, 60, nullptr}, {"c", "C", 1, 60, nullptr}}, "a"},
        {{{"a", "A", 1, 60, nullptr}, {"b", "B", 4, 60, nullptr}}, "a"},
    };
    for (const ChoiceCase& c : cases) {
        ASSERT_TRUE(writeFile(path, timerPlist(c.timers).toUtf8()));
        EXPECT_EQ(ClockTimerPreferences::load(path)->identifier, QLatin1String(c.chosen));
    }

    // An entry with no id, a blank title, an unlisted state and no duration still gives a timer.
    ASSERT_TRUE(writeFile(path, timerPlist({{nullptr, "   ", 7, 0, nullptr}}).toUtf8()));
    const std::optional<ClockPreferencesTimer> odd = ClockTimerPreferences::load(path);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->state, ClockPreferencesTimer::State::unknown);
    EXPECT_EQ(odd->title, QStringLiteral("Timer"));
    // A missing id is made up at each load, so such an identifier can't be used to recognise the
    // timer in a later reading.
    EXPECT_NE(odd->identifier, ClockTimerPreferences::load(path)->identifier) << "a new UUID at every reading";

    // Wrong types take the defaults; a container that is no array of dictionaries gives no timer.
    const QString wrongTypes = QStringLiteral(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>MTTimers</key><dict><key>MTTimers</key><array>"
        "<dict><key>$MTTimer</key><dict><key>MTTimerID</key><integer>4</integer><key>MTTimerTitle</key><true/>"
        "<key>MTTimerDuration</key><string>60</string><key>MTTimerState</key><real>2.0</real></dict></dict>"
        "<dict><key>other</key><string/></dict></array></dict></dict></plist>");
    ASSERT_TRUE(writeFile(path, wrongTypes.toUtf8()));
    const std::optional<ClockPreferencesTimer> defaulted = ClockTimerPreferences::load(path);
    ASSERT_TRUE(defaulted);
    EXPECT_EQ(defaulted->title, QStringLiteral("Timer"));
    EXPECT_EQ(defaulted->duration, 0);
    // The file holds the real 2.0, which is not taken for the integer 2 that means running.
    EXPECT_EQ(defaulted->state, ClockPreferencesTimer::State::unknown);
    ASSERT_TRUE(writeFile(path,
        QByteArrayLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>MTTimers</key><dict>"
                          "<key>MTTimers</key><dict/></dict></dict></plist>")));
    EXPECT_FALSE(ClockTimerPreferences::load(path));
    ASSERT_TRUE(writeFile(path, QByteArrayLiteral("not a property list")));
    EXPECT_FALSE(ClockTimerPreferences::load(path));
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("folder.plist"))));
    EXPECT_FALSE(ClockTimerPreferences::load(folder.file(QStringLiteral("folder.plist"))));
    // Each file is planted with the loader's own size limit, so a case that depends on size
    // follows a change of that limit.
    for (const testing::HostileFile& hostile : testing::hostileFiles()) {
        const QString planted = folder.file(QString::fromStdString(hostile.name) + u".plist");
        ASSERT_TRUE(hostile.plant(planted, ClockTimerPreferences::maximumFileBytes)) << hostile.name;
        EXPECT_FALSE(ClockTimerPreferences::load(planted)) << hostile.name;
    }
}

TEST(ClockTimerLogMessagesTest, DescriptionsAndTheKindsOfMessageAreRead)
{
    const QList<ClockLoggedTimer> timers = ClockTimerLogMessages::parseLoggedTimers(QStringLiteral(
        "scheduled timers: (<MTTimer: 0x1 TimerID: ab12-cd34, state:Stopped, Title: (null), duration:60.0>, "
        "<MTMutableTimer: 0x2 TimerID:\u00a0EF56, state:running, Title:  Tea , duration:300>, <MTTimer: no id>)"));
    // Three descriptions go in and two come out, because the last has no TimerID. The class name,
    // the spacing and the letter case of the state may vary.
    ASSERT_EQ(timers.size(), 2);
    // Identifiers are put in upper case here, while startedTimerID below returns the text as
    // written, so the two can be compared only after bringing them to one case.
    EXPECT_EQ(timers.at(0).identifier, QStringLiteral("AB12-CD34"));
    EXPECT_EQ(timers.at(0).state, ClockPreferencesTimer::State::stopped);
    EXPECT_EQ(timers.at(0).title, QStringLiteral("(null)"));
    EXPECT_EQ(timers.at(1).identifier, QStringLiteral("EF56")) << "ICU's \\s takes a no-break space";
    // Spaces before the title are dropped, but the one before the comma is kept.
    EXPECT_EQ(timers.at(1).title, QStringLiteral("Tea "));
    EXPECT_EQ(timers.at(1).duration, 300);
    EXPECT_EQ(
        ClockTimerLogMessages::startedTimerID(QStringLiteral("started timer: ab12-CD34")), QStringLiteral("ab12-CD34"));
    EXPECT_EQ(ClockTimerLogMessages::startedTimerID(QStringLiteral("started timer: <AB12>")), std::nullopt);
    EXPECT_EQ(ClockTimerLogMessages::willFireMinutes(QStringLiteral("Timer will fire 2.5 minutes")), 2.5);
    // A negative remainder is handed on as read; bringing it to zero is left to the monitor.
    EXPECT_EQ(ClockTimerLogMessages::remainingSeconds(QStringLiteral("remainingTime: -3")), -3);
    // The value ends at the line feed, and (null) comes back as text, not as a missing value.
    EXPECT_EQ(
        ClockTimerLogMessages::nextTimer(QStringLiteral("next timer changed: (null)\nmore")), QStringLiteral("(null)"));
    // Text that is not JSON, an array, a message that is a number and an empty message all give
    // nothing.
    for (const char* line : {"not json", "[1]", "{\"eventMessage\": 4}", "{\"eventMessage\": \"\"}"}) {
        EXPECT_EQ(ClockTimerLogMessages::eventMessage(QByteArray(line)), std::nullopt) << line;
    }
}

TEST(ClockMenuBarReadingTest, TheCountdownGrammarAndTheTimerItem)
{
    // 4:59 is 4 × 60 + 59 = 299, and 1:02:03 is 3600 + 120 + 3 = 3723. Seconds take two digits:
    // 12:345 is read as 12:34, which is 754, while 12:3 falls back to the bare number 12. What
    // follows a complete match is ignored, and text without a digit gives nothing.
    const std::pair<const char*, std::optional<double>> tokens[] = {{"4:59", 299}, {"1:02:03", 3723}, {"0:00", 0},
        {"12:3", 12}, {"12:345", 754}, {"1:02:03:04", 3723}, {"Timer 5", 5}, {"Timer", std::nullopt}};
    for (const auto& [text, seconds] : tokens) {
        EXPECT_EQ(ClockMenuBarReading::parseCountdownToken(QLatin1String(text)), seconds) << text;
    }
    const MenuBarItem battery {1, {}, QStringLiteral("85"), {}, {}};
    const MenuBarItem paused {2, {}, QStringLiteral("Paused 12:00"), {}, {}};
    // The parent has no text of its own, so both the recognition and the reading have to look into
    // its children.
    const MenuBarItem parent {3, {}, {}, {}, {MenuBarItem {4, {}, QStringLiteral("0:42"), {}, {}}}};
    // A bare number counts as a countdown, so the item showing 85 is found and the empty item
    // before it is passed over.
    EXPECT_EQ(ClockMenuBarReading::findTimerItem({MenuBarItem {}, battery})->handle, 1U);
    EXPECT_EQ(ClockMenuBarReading::extractMenuBarSample(battery)->seconds, 85);
    EXPECT_TRUE(ClockMenuBarReading::extractMenuBarSample(paused)->isPaused);
    // The countdown is read from behind the word Paused: 12 × 60 = 720.
    EXPECT_EQ(ClockMenuBarReading::extractMenuBarSample(paused)->seconds, 720);
    EXPECT_TRUE(ClockMenuBarReading::looksLikeTimerMenuBarItem(parent));
    EXPECT_EQ(ClockMenuBarReading::extractMenuBarSample(parent)->seconds, 42);
}

// A log tool that relays what the test writes into a pipe.
class ClockLogToolFixture {
public:
    ClockLogToolFixture()
    {
        fifo_ = folder.file(QStringLiteral("log.fifo"));
        EXPECT_EQ(::mkfifo(QFile::encodeName(fifo_).constData(), 0600), 0);
        tool = folder.file(QStringLiteral("log"));
        writeScript(QStringLiteral("exec cat \"%1\"\n").arg(fifo_));
        // On Linux, opening a FIFO for reading and writing doesn't wait for a reader, which a
        // write-only open would do before the tool is launched. The open descriptor also keeps cat
        // from seeing an end of file between messages, and O_CLOEXEC keeps the launched tool from
        // inheriting it.
        writer_ = ::open(QFile::encodeName(fifo_).constData(), O_RDWR | O_CLOEXEC);
    }
    ~ClockLogToolFixture()
    {
        if (writer_ != -1) {
            ::close(writer_);
        }
    }
    // Replaces the tool's script, so a test calls it before the monitor launches the tool. The
    // permissions are set after the write because a newly created file is not executable.
    void writeScript(const QString& body) const
    {
        writeFile(tool, (QStringLiteral("#!/bin/sh\n") + body).toUtf8());
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Adds no line feed, so a test can send a line in pieces. The write blocks while the pipe is
    // full, so large input needs a tool that is already reading.
    void send(const QByteArray& bytes) const
    {
        EXPECT_EQ(::write(writer_, bytes.constData(), bytes.size()), bytes.size());
    }
    // Sends the text as one complete JSON line. It is not escaped, so quotes and backslashes must
    // be kept out of it.
    void message(const QString& text) const
    {
        send(QByteArrayLiteral("{\"eventMessage\":\"") + text.toUtf8() + QByteArrayLiteral("\"}\n"));
    }

    testing::TemporaryFolder folder;
    QString tool;

private:
    QString fifo_;
    int writer_ = -1;
};

class ClockTimerMonitorTest : public ::testing::Test {
protected:
    // Returns a monitor with its handler set but not yet started, which leaves the test time to
    // prepare the file and the script. Without an argument the configuration keeps its own
    // accessibility.
    std::unique_ptr<ClockTimerMonitor> make(std::shared_ptr<MenuBarAccessibility> accessibility = nullptr)
    {
        ClockTimerMonitor::Configuration configuration;
        configuration.metadataFilePath = log.folder.file(QStringLiteral("com.apple.mobiletimerd.plist"));
        configuration.logToolPath = log.tool;
        // The member is read at each call, so a test moves the monitor's date by changing now.
        configuration.dateProvider = [this] { return now; };
        configuration.makeFileWatch = [] { return std::make_unique<InotifyFileChangeWatch>(); };
        if (accessibility) {
            configuration.accessibility = std::move(accessibility);
        }
        auto monitor = std::make_unique<ClockTimerMonitor>(std::move(configuration));
        monitor->setOnSnapshotChange(
            [this](const std::optional<ClockTimerSnapshot>& snapshot) { delivered.push_back(snapshot); });
        return monitor;
    }
    QString plistPath() const { return log.folder.file(QStringLiteral("com.apple.mobiletimerd.plist")); }
    // Runs the event loop for up to 5 s until count snapshots have arrived in total. Nothing
    // empties delivered, so the number counts from the start of the test, not from the last wait.
    bool waitForDeliveries(std::size_t count)
    {
        return QTest::qWaitFor([&] { return delivered.size() >= count; }, 5000);
    }

    // The monitors are locals of the test bodies, so they are gone before these members, which
    // their callbacks use.
    ClockLogToolFixture log;
    QDateTime now {QDate(2026, 12, 16), QTime(22, 0), utcZone()};
    std::vector<std::optional<ClockTimerSnapshot>> delivered;
};

// Takes one timer through start, drift, pause, file replacement, zero and stop. Each stage builds
// on what the one before it left, so their order matters.
TEST_F(ClockTimerMonitorTest, LogReadingsAreTrackedSteadiedAndClearedAfterReachingZero)
{
    ASSERT_TRUE(writeFile(plistPath(), timerPlist({{"ab12", "Tea", 2, 300, nullptr}}).toUtf8()));
    const std::unique_ptr<ClockTimerMonitor> monitor = make();
    monitor->startMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor->state().isLogStreamRunning; }, 5000));
    // The file says ab12; the monitor tracks the identifier in upper case.
    EXPECT_EQ(monitor->state().trackedTimerID, QStringLiteral("AB12"));
    // In pieces: half a line, then its end with a second line.
    log.send(QByteArrayLiteral("{\"eventMessage\":\"remaining"));
    log.send(QByteArrayLiteral("Time: 61.4\"}\nnot json\n\n"));
    ASSERT_TRUE(waitForDeliveries(1));
    ASSERT_TRUE(delivered.back());
    // The reading of 61.4 is rounded to 61 whole seconds before it is added to the date. The title
    // and the duration come from the preferences file, as the log line has neither.
    EXPECT_EQ(delivered.back()->endDate, now.addSecs(61));
    EXPECT_EQ(delivered.back()->title, QStringLiteral("Tea"));
    EXPECT_EQ(delivered.back()->duration, 300);
    // 1.5 s of drift keeps the published end date; 2.5 s publishes anew.
    const auto recorded = [&monitor](double seconds) {
        // Waits for a reading that is taken in but not published, which delivered can't show.
        return QTest::qWaitFor([&] { return monitor->state().currentRemaining == seconds; }, 5000);
    };
    // With T as the first date, the published end is T + 61. Now, at T + 1.5, the reading rounds
    // to 60 and would end at T + 61.5, too close to the published end to replace it.
    now = now.addMSecs(1500);
    log.message(QStringLiteral("remainingTime: 60.4"));
    ASSERT_TRUE(recorded(60));
    // This is T + 3.5, where 59.5 rounds to 60 and gives an end of T + 63.5, 2.5 s after the
    // published one.
    now = now.addSecs(2);
    log.message(QStringLiteral("remainingTime: 59.5"));
    ASSERT_TRUE(waitForDeliveries(2));
    EXPECT_EQ(delivered.back()->endDate, now.addSecs(60)) << "59.5 rounds away from zero";
    EXPECT_EQ(delivered.size(), 2U);

    // The preferences paused: every reading is paused.
    ASSERT_TRUE(writeFile(plistPath(), timerPlist({{"ab12", "Tea", 3, 300, nullptr}}).toUtf8()));
    // The change of the file is enough for a delivery, with no new log line; the paused time is
    // the last reading, 60.
    ASSERT_TRUE(waitForDeliveries(3));
    EXPECT_TRUE(delivered.back()->isPaused);
    EXPECT_EQ(delivered.back()->pausedRemaining, 60);

    // Running again, replaced by a rename; a huge reading; then zero: published, and cleared 3.2 s later.
    const QString replacement = plistPath() + QStringLiteral(".new");
    ASSERT_TRUE(writeFile(replacement, timerPlist({{"ab12", "Tea", 2, 300, nullptr}}).toUtf8()));
    // The rename puts a different file at the path, so the watch has to notice a replacement as
    // well as a write in place.
    ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(plistPath()).constData()), 0);
    // The file is read again in its own time, and while paused every reading is paused: a huge
    // reading, sent again until one comes out running, is read with the replaced file.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (delivered.back() && !delivered.back()->isPaused) {
                return true;
            }
            // The value, 1e20, is beyond a 64-bit integer, so this also exercises the turning of a
            // reading into whole seconds and a date.
            log.message(QStringLiteral("remainingTime: 100000000000000000000"));
            QTest::qWait(50);
            return false;
        },
        20000))
        << "the replaced file was read";
    log.message(QStringLiteral("remainingTime: -3"));
    // The end date equals now, so the reading of -3 counts as zero.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.back() && delivered.back()->endDate == now; }, 20000));
    // The count is taken here because the number of deliveries during the loop above can differ
    // from run to run.
    const std::size_t atZero = delivered.size();
    QElapsedTimer sinceZero;
    sinceZero.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.size() > atZero; }, 20000));
    // The bound is below 3.2 s because the stopwatch starts only after the delivery has been
    // noticed.
    EXPECT_GE(sinceZero.elapsed(), 2500) << "the zero stays for its 3.2 s";
    EXPECT_EQ(delivered.size(), atZero + 1);
    EXPECT_FALSE(delivered.back());

    monitor->stopMonitoring();
    // Asked on the queue after the stop: the log tool is gone, and nothing reads the pipe any more.
    EXPECT_FALSE(monitor->state().isLogStreamRunning);
    // The fixture's descriptor is open for reading too, so this write succeeds with no tool at the
    // other end.
    log.message(QStringLiteral("remainingTime: 30"));
    EXPECT_FALSE(monitor->state().isLogStreamRunning);
    // Deliveries still waiting in the event queue are let through first, or the count below could
    // miss them.
    ASSERT_TRUE(testing::runPostedEvents());
    EXPECT_EQ(delivered.size(), atZero + 1);
    EXPECT_FALSE(delivered.back()) << "nothing arrives once stopped";
}

TEST_F(ClockTimerMonitorTest, ALineWithoutEndIsDroppedAtOneMebibyteAndTheStreamGoesOn)
{
    ASSERT_TRUE(writeFile(plistPath(), timerPlist({{"ab12", "Tea", 2, 300, nullptr}}).toUtf8()));
    const std::unique_ptr<ClockTimerMonitor> monitor = make();
    monitor->startMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor->state().isLogStreamRunning; }, 5000));
    const QByteArray chunk(64 * 1024, 'x');
    // 32 chunks of 64 KiB make 2 MiB without a line feed, twice the limit. A pipe holds far less
    // by default, so the sends return only once the tool has taken most of it.
    for (int i = 0; i < 32; ++i) {
        log.send(chunk);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor->state().logBufferSize == 0; }, 5000));
    // The rest of the long line goes with its line feed; the next line counts.
    log.send(QByteArrayLiteral("{\"eventMessage\":\"remainingTime: 10\"}\n"));
    log.message(QStringLiteral("remainingTime: 20"));
    ASSERT_TRUE(waitForDeliveries(1));
    EXPECT_EQ(delivered.back()->endDate, now.addSecs(20));
}

// Trusted, with one menu-bar item showing the test's countdown.
class ClockMenuBar final : public MenuBarAccessibility {
public:
    bool isProcessTrusted() override { return true; }
    QList<MenuBarItem> menuBarItems() override { return {item()}; }
    std::optional<MenuBarItem> reread(const MenuBarItem&) override { return item(); }
    // Built from the current text at each call, under the same handle, so that a second reading
    // finds the same item.
    MenuBarItem item() const { return {7, {}, text, {}, {}}; }

    QString text = QStringLiteral("4:59");
};

TEST_F(ClockTimerMonitorTest, AnEndedLogToolStartsTheMenuBarFallbackAndOneRelaunch)
{
    const QString launches = log.folder.file(QStringLiteral("launches"));
    // Each launch adds one line to the file and ends at once, so the number of lines is the number
    // of launches.
    log.writeScript(QStringLiteral("echo launched >> \"%1\"\nexit 0\n").arg(launches));
    const auto menuBar = std::make_shared<ClockMenuBar>();
    const std::unique_ptr<ClockTimerMonitor> monitor = make(menuBar);
    QElapsedTimer clock;
    clock.start();
    monitor->startMonitoring();
    ASSERT_TRUE(waitForDeliveries(1));
    // No preferences file was written, so the snapshot carries the fixed identifier of the
    // menu-bar fallback; its 4:59 gives the 299 seconds below.
    EXPECT_EQ(delivered.back()->identifier, QStringLiteral("clock.timer"));
    EXPECT_EQ(delivered.back()->endDate, now.addSecs(299));
    EXPECT_TRUE(monitor->state().isPolling);
    const auto launchCount = [&launches] {
        QFile file(launches);
        // Before the first launch the file doesn't exist, which counts as zero.
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return launchCount() == 2; }, 5000));
    // The stopwatch was started before the first launch, so the elapsed time covers that launch
    // and the whole wait. The 100 ms less than 2 s leave room for a timer that fires slightly
    // early.
    EXPECT_GE(clock.elapsed(), 1900) << "the relaunch waits 2 s";
}

TEST_F(ClockTimerMonitorTest, AToolThatIgnoresTermIsKilledWithinTheBound)
{
    const QString trapped = log.folder.file(QStringLiteral("trapped"));
    // The file is created after the trap is set, so once it exists the shell is sure to ignore
    // TERM. The loop then keeps the shell alive until it is killed.
    log.writeScript(QStringLiteral("trap '' TERM\ntouch \"%1\"\nwhile :; do sleep 0.1; done\n").arg(trapped));
    const std::unique_ptr<ClockTimerMonitor> monitor = make();
    monitor->startMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(trapped); }, 5000));
    // Read before the stop, while the monitor still has the process to tell about.
    const qint64 pid = monitor->state().logProcessID;
    QElapsedTimer clock;
    clock.start();
    monitor->stopMonitoring();
    EXPECT_FALSE(monitor->state().isLogStreamRunning);
    EXPECT_GE(clock.elapsed(), 1900) << "it was asked to end first";
    EXPECT_LT(clock.elapsed(), 4000);
    // Signal 0 sends nothing and only asks whether the process exists. It would still succeed for
    // a killed process that nobody has waited for, so its failure shows that the monitor did both.
    EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "reaped";
}

} // namespace
} // namespace larkspire
