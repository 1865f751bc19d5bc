/*
 * Checks on a real X11 display that the calendar's live activity hides while the calendar
 * application has the focus and returns when another application gets it. Two xmessage windows
 * stand for the applications, and xdotool asks the window manager to activate them. The container
 * runs the calendar feature with the X11 focus sources but a fake event store, so the test sets
 * the events and counts the readings. The activity must be on screen before the switching starts,
 * because each round judges a change from that state.
 */
#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/ApplicationSettingsStore.h"
#include "FakeCalendarEventStore.h"
#include "Features/Calendar/CalendarFeatureModule.h"
#include "Features/Calendar/CalendarNotchContent.h"
#include "Features/Calendar/CalendarViewModel.h"
#include "Platform/Linux/X11ActiveApplicationSource.h"
#include "Platform/Linux/X11WorkspaceContextMonitor.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

using namespace Qt::StringLiterals;
namespace TestDisplay = testing::TestDisplay;

// The module owns the fake store, and `store` is only a borrowed pointer to it, filled in when the
// factory runs. The factory keeps a reference to the caller's variable, which must therefore still
// exist at that moment.
FeatureModuleList calendarOnX11(testing::FakeCalendarEventStore*& store)
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<CalendarFeatureModule>([&store](bool) {
        CalendarPlatform platform;
        auto fakeStore = std::make_unique<testing::FakeCalendarEventStore>();
        store = fakeStore.get();
        platform.store = std::move(fakeStore);
        platform.activeApplications = std::make_unique<X11ActiveApplicationSource>();
        platform.frontmostChanges = std::make_unique<X11WorkspaceContextMonitor>();
        return platform;
    }));
    return modules;
}

// A window of an application of its own: an X client whose WM_CLASS instance is `applicationId`.
class ApplicationWindow {
public:
    explicit ApplicationWindow(const QString& applicationId) : applicationId_(applicationId)
    {
        process_.start(u"xmessage"_s, {u"-name"_s, applicationId, applicationId});
    }
    ~ApplicationWindow()
    {
        process_.kill();
        // Waiting after the kill lets the process end before its QProcess is destroyed.
        process_.waitForFinished();
    }

    // The window's id once it is mapped; empty when it never is.
    QString window()
    {
        // Only a found id is kept, so a search that found nothing is made again at the next call.
        if (window_.isEmpty()) {
            QProcess search;
            // The search blocks until a visible window matches. The name is escaped and anchored,
            // so the dots in org.gnome.Calendar match only dots and a longer name does not match.
            search.start(u"xdotool"_s,
                {u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--classname"_s,
                    u"^%1$"_s.arg(QRegularExpression::escape(applicationId_))});
            search.waitForFinished(10000);
            window_ = QString::fromLatin1(search.readAllStandardOutput()).split(u'\n').value(0).trimmed();
        }
        return window_;
    }
    // The window manager activates it while the program's event loop runs, as it does on a desktop.
    bool activate()
    {
        QProcess tool;
        tool.start(u"xdotool"_s, {u"windowactivate"_s, window()});
        // A clean exit of the tool is not taken as proof: the active window is polled until it is
        // this one.
        return QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, 10000)
            && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0
            && QTest::qWaitFor([&] { return isActive(); }, 10000);
    }
    bool isActive() { return TestDisplay::activeWindow() == window().toULongLong(); }

private:
    QString applicationId_;
    QProcess process_;
    QString window_;
};

class CalendarCloseAtFocusDisplayTest : public ::testing::Test {
protected:
    std::optional<QString> liveActivityID()
    {
        const NotchContentPointer& content = container.notchViewModel().notchModel().liveActivityContent;
        return content ? std::optional(content->id()) : std::nullopt;
    }
    bool isShown() { return liveActivityID() == CalendarNotchContent::contentID(); }

    testing::InMemoryUserDefaults defaults;
    testing::TemporaryFolder folder;
    // Declared before the container, whose initialiser hands it to the factory by reference;
    // declared after it, the nullptr here could overwrite the pointer the factory had stored.
    testing::FakeCalendarEventStore* store = nullptr;
    AppContainer container {defaults, true, folder.file(u"history.sqlite"_s), calendarOnX11(store)};
};

TEST_F(CalendarCloseAtFocusDisplayTest, TheActivityFollowsTheApplicationTheWindowManagerActivates)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    ApplicationWindow calendarApplication(u"org.gnome.Calendar"_s);
    ApplicationWindow other(u"org.gnome.Nautilus"_s);
    ASSERT_FALSE(calendarApplication.window().isEmpty()) << "xmessage showed no window";
    ASSERT_FALSE(other.window().isEmpty()) << "xmessage showed no window";
    // Another application has the focus first, so nothing holds the activity back when monitoring
    // starts.
    ASSERT_TRUE(other.activate());

    container.settingsViewModel().application().isCloseAtFocusLiveActivityEnabled.set(true);
    container.notchEventCoordinator();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The event starts in 5 minutes and ends in 30, so it is still ahead during the whole test. It
    // is stored before monitoring begins, for the first reading to find.
    store->stored = {testing::makeEvent(u"review"_s, now.addSecs(300), now.addSecs(1800))};
    CalendarViewModel& model
        = *dynamic_cast<CalendarFeatureModule&>(*container.features().modules().front()).viewModel();
    model.setMonitoringEnabled(true);
    model.refreshAuthorizationStatus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isShown(); }, 10000));
    const int queries = store->queries;

    // Each switch is judged as the window manager reports it, with the application it made active,
    // not at the calendars' next reading a minute later.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(calendarApplication.activate());
        // An empty id means that no live activity shows at all, not just that the calendar's was
        // replaced.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !liveActivityID(); }, 5000)) << "still shown over the calendar";
        ASSERT_TRUE(other.activate());
        EXPECT_TRUE(QTest::qWaitFor([&] { return isShown(); }, 5000)) << "still hidden over another application";
    }
    // The fake store adds one for each events() call, so an equal count means the six switches
    // caused no reading.
    EXPECT_EQ(store->queries, queries) << "judged without reading the calendars again";
}

} // namespace
} // namespace larkspire
