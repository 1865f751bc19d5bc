/*
 * Tests the view model together with a real monitor and a real MicrophoneControl; only the
 * devices, camera, clock, installed applications and windows are faked. A device change passes
 * through the monitor to the view model, which starts, continues or ends a call, while
 * toggleMute() goes back through the control to the fake devices. Tests compare the view model's
 * answers with the device log and the events received.
 */
#include "FakeAudioInputDevices.h"

#include "Features/Meetings/MeetingMonitor.h"
#include "Features/Meetings/MeetingsViewModel.h"
#include "Features/Meetings/MicrophoneControl.h"

#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/NotchViews.h"
#include "Support/QuickItems.h"

#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace larkspire {
namespace {

using testing::runningMicrophone;
using testing::stream;

// Knows a single application, so calls of other apps have no icon.
class FixedApplications final : public InstalledApplications {
public:
    std::optional<InstalledApplication> find(const QString& id) const override
    {
        if (id == QStringLiteral("org.telegram.desktop")) {
            return InstalledApplication {id, QStringLiteral("Telegram"), QStringLiteral("telegram")};
        }
        return std::nullopt;
    }
};

class RecordingWindows final : public ProcessWindowActivator {
public:
    bool activateWindowOf(qint64 processId) override
    {
        asked.append(processId);
        // The request is logged even when it fails. With shown left at 0, none of the processes
        // used here has a window.
        return processId == shown;
    }
    QList<qint64> asked;
    qint64 shown = 0;
};

// Declaration order matters: the monitor and the control refer to the devices, and the view model
// to all of them. The subscription comes last and so ends first, before the event list its
// callback writes to. The monitor is started in the constructor because device changes count only
// after that.
class MeetingsViewModelTest : public ::testing::Test {
protected:
    MeetingsViewModelTest() { monitor.start(); }

    testing::InMemoryUserDefaults defaults;
    testing::FakeAudioInputDevices devices;
    testing::FixedCameraUseProbe cameras;
    MeetingMonitor monitor {devices, cameras, 1};
    MicrophoneControl control {devices, defaults};
    FixedApplications applications;
    RecordingWindows windows;
    // The view model reads the time through a callback, so a test moves the clock by assigning
    // here.
    double now = 1000;
    MeetingsViewModel viewModel {MeetingsViewModel::Services {.monitor = &monitor,
        .now = [this] { return now; },
        .setMuted = [this](bool muted, quint32 device) { return control.setMuted(muted, device); },
        .applications = applications,
        .windows = windows}};
    QList<MeetingEvent> events;
    Subscription subscription
        = viewModel.event.subscribe(nullptr, [this](MeetingEvent event) { events.append(event); });
};

TEST_F(MeetingsViewModelTest, ACallAppBeatsABrowserAndTheCallOutlivesIt)
{
    // Firefox comes first in the list, yet Telegram is chosen for its kind.
    devices.set({runningMicrophone(1)},
        {stream(20, QStringLiteral("firefox-esr"), 1), stream(21, QStringLiteral("telegram-desktop"), 1)});
    ASSERT_TRUE(viewModel.call());
    EXPECT_EQ(viewModel.appName(), QStringLiteral("Telegram"));
    EXPECT_TRUE(viewModel.isCallApplication());
    EXPECT_EQ(viewModel.appIconSource(), QStringLiteral("image://themeIcon/telegram"));
    EXPECT_EQ(viewModel.accessibilityText(), QStringLiteral("Telegram, microphone on"));
    windows.shown = 21;
    EXPECT_TRUE(viewModel.showCall());
    // Only Telegram's process is asked for a window, not Firefox's 20.
    EXPECT_EQ(windows.asked, QList<qint64> {21});

    now = 1500;
    // Telegram leaves while Firefox goes on recording. The call passes to Firefox with its start
    // still at 1000, not 1500, and without a second started event.
    devices.set({runningMicrophone(1)}, {stream(20, QStringLiteral("firefox-esr"), 1)});
    EXPECT_EQ(viewModel.appName(), QStringLiteral("Firefox"));
    EXPECT_FALSE(viewModel.isCallApplication());
    EXPECT_EQ(viewModel.call()->startedAt, 1000);
    EXPECT_EQ(viewModel.appIconSource(), QString());
    EXPECT_EQ(events, QList<MeetingEvent> {MeetingEvent::started});
    // The microphone still runs, but no app records from it, and that ends the call.
    devices.set({runningMicrophone(1)});
    EXPECT_FALSE(viewModel.call());
    EXPECT_EQ(events, (QList<MeetingEvent> {MeetingEvent::started, MeetingEvent::stopped}));
}

TEST_F(MeetingsViewModelTest, OtherAppsCountOnlyWhileAllowed)
{
    bool includesOthers = false;
    viewModel.setIncludesOtherApps([&includesOthers] { return includesOthers; });
    devices.set({runningMicrophone(1)}, {stream(20, QStringLiteral("audacity"), 1)});
    EXPECT_FALSE(viewModel.call());
    includesOthers = true;
    // The callback is consulted only when a state is judged. Changing the variable does nothing
    // until the last reading is judged again.
    viewModel.rejudgeLastDeviceState();
    ASSERT_TRUE(viewModel.call());
    EXPECT_EQ(viewModel.appName(), QStringLiteral("audacity"));
    EXPECT_EQ(events, QList<MeetingEvent> {MeetingEvent::started});
}

TEST_F(MeetingsViewModelTest, TheProgramsOwnCameraPageIsNoCallCamera)
{
    bool ownCamera = true;
    viewModel.setIsOwnCameraOn([&ownCamera] { return ownCamera; });
    cameras.isInUse = true;
    devices.set({runningMicrophone(1)}, {stream(20, QStringLiteral("zoom"), 1)});
    EXPECT_FALSE(viewModel.isCameraOn());
    // The device state has not changed, so the camera appears only through this second judgement.
    ownCamera = false;
    viewModel.rejudgeLastDeviceState();
    EXPECT_TRUE(viewModel.isCameraOn());
}

TEST_F(MeetingsViewModelTest, MutingLeavesWhatTheUserMutedAndTheEndUnmutesOnlyOurs)
{
    // Microphone 1 is muted before the call, as if by the user, and microphone 2 is live.
    devices.set({runningMicrophone(1, true), runningMicrophone(2)},
        {stream(20, QStringLiteral("zoom"), 1), stream(20, QStringLiteral("zoom"), 2)});
    ASSERT_TRUE(viewModel.call());
    // Partly muted is not muted.
    EXPECT_FALSE(viewModel.isMicrophoneMuted());
    viewModel.toggleMute();
    // Only microphone 2 is written to, so only it is remembered as muted from here.
    EXPECT_EQ(devices.writes, QStringList {QStringLiteral("2 mute 1")});
    EXPECT_TRUE(viewModel.isMicrophoneMuted());
    // Passes on copies of both entries with their current mute flags but without streams, which
    // ends the call.
    devices.set({*devices.find(1), *devices.find(2)});
    EXPECT_FALSE(viewModel.call());
    EXPECT_EQ(devices.writes, (QStringList {QStringLiteral("2 mute 1"), QStringLiteral("2 mute 0")}));
    EXPECT_TRUE(devices.find(1)->isMuted);
}

// The switch turned off, or the program quitting, during a call muted from the
// notch: the monitor stops (its list is gone), then the empty state ends the call.
TEST_F(MeetingsViewModelTest, StoppingTheMonitorDuringAMutedCallGivesTheMicrophoneBack)
{
    // Without a settable flag, muting has to go through the level, so the earlier 0.6 must be
    // remembered to be given back.
    AudioInputDevice levelOnly = runningMicrophone(2);
    levelOnly.canSetMute = false;
    levelOnly.level = 0.6;
    struct StopCase {
        AudioInputDevice microphone;
        QString restore;
    };
    for (const StopCase& c : {StopCase {runningMicrophone(1), QStringLiteral("mic1 restore mute")},
             StopCase {levelOnly, QStringLiteral("mic2 restore level 0.6")}}) {
        SCOPED_TRACE(c.restore.toStdString());
        devices.writes.clear();
        // Needed from the second round on, because the first ended with the monitor stopped; in
        // the first round it is already running.
        monitor.start();
        devices.set({c.microphone}, {stream(20, QStringLiteral("zoom"), c.microphone.id)});
        viewModel.toggleMute();
        ASSERT_TRUE(viewModel.isMicrophoneMuted());
        // The fake's list is empty after this, so the microphone can no longer be reached by id
        // and is given back by name through restore().
        viewModel.stopMonitor();
        viewModel.clearDeviceState();
        EXPECT_FALSE(viewModel.call());
        // One write for the mute and one for the restore; another would mean that the microphone
        // was handled twice.
        ASSERT_EQ(devices.writes.size(), 2);
        EXPECT_EQ(devices.writes.last(), c.restore);
        EXPECT_TRUE(defaults.dictionaryValue(MicrophoneControl::storeKey()).isEmpty());
    }
}

TEST_F(MeetingsViewModelTest, AMicrophoneThatRefusesMakesTheButtonUnavailable)
{
    devices.set({runningMicrophone(1), runningMicrophone(2)},
        {stream(20, QStringLiteral("zoom"), 1), stream(20, QStringLiteral("zoom"), 2)});
    EXPECT_TRUE(viewModel.canMute());
    // Refusal begins after the first canMute() check, so it is the failed write that makes the
    // button unavailable.
    devices.refusing.insert(1);
    viewModel.toggleMute();
    // One refusal does not stop the others from being muted.
    EXPECT_TRUE(devices.find(2)->isMuted);
    EXPECT_FALSE(viewModel.canMute());
    // The toggle itself leaves the flag; the monitor's reading decides it.
    EXPECT_FALSE(viewModel.isMicrophoneMuted());
}

// Seconds are cut off, not rounded: 59.9 reads 0:59. 547 is 9 minutes and 7 seconds, and 3725 is
// 3600 + 2 * 60 + 5, so 1:02:05. A negative time reads as zero, while values that are not finite
// or are far too large give dashes.
TEST(MeetingsDurationTest, ReadsMinutesThenHours)
{
    const std::pair<double, const char*> cases[] = {{-5, "0:00"}, {59.9, "0:59"}, {61, "1:01"}, {547, "9:07"},
        {3725, "1:02:05"}, {std::numeric_limits<double>::quiet_NaN(), "--:--"}, {1e300, "--:--"},
        {std::numeric_limits<double>::infinity(), "--:--"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(MeetingsViewModel::formatDuration(seconds), QString::fromUtf8(text)) << seconds;
    }
}

// The notch window draws only inside the panel: the mute button's tooltip
// has a window of its own below the panel, clear of the call's state above the
// button, also while the button is disabled and says why.
TEST_F(MeetingsViewModelTest, TheMuteTooltipShowsWholeBelowThePanel)
{
    devices.set({runningMicrophone(1)}, {stream(20, QStringLiteral("zoom"), 1)});
    ASSERT_TRUE(viewModel.call());
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    const NotchViewDescription description {QmlModuleImports::url(QStringLiteral("Larkspire.Features.Meetings"),
                                                QStringLiteral("Views/MeetingExpandedNotchView.qml")),
        &viewModel, {}};
    QString error;
    std::unique_ptr<QQuickItem> view
        = testing::createNotchView(engine, description, QSizeF(190 + 250, 38 + 96), &error);
    ASSERT_NE(view, nullptr) << error.toStdString();
    QQuickWindow window;
    // This sets the visual parent only; the view is still owned by its unique_ptr.
    view->setParentItem(window.contentItem());
    window.resize(view->size().toSize());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QQuickItem* mute = testing::findItem(view.get(), QStringLiteral("muteButton"));
    QQuickItem* status = testing::findItem(view.get(), QStringLiteral("callSubtitle"));
    // The tooltip is a window, not an item of the scene, so it is looked up as a child object.
    auto* tip = view->findChild<QQuickWindow*>(QStringLiteral("muteToolTip"));
    ASSERT_NE(mute, nullptr);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(tip, nullptr);
    QSet<QString> shownTexts;
    // The order is fixed: once the microphone has refused, nothing in the loop makes muting
    // available again.
    for (const bool canMute : {true, false}) {
        SCOPED_TRACE(canMute);
        if (!canMute) {
            devices.refusing.insert(1);
            viewModel.toggleMute();
        }
        ASSERT_EQ(viewModel.canMute(), canMute);
        // Moving to the corner first hides the tooltip of the round before, so the next move onto
        // the button counts as a new hover.
        QTest::mouseMove(&window, QPoint(5, 5));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tip->isVisible(); }));
        QTest::mouseMove(&window, mute->mapToScene(QPointF(mute->width() / 2, mute->height() / 2)).toPoint());
        ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }));
        const QRect panel(window.mapToGlobal(QPoint(0, 0)), window.size());
        // QRect's bottom() is top + height - 1, so a tooltip starting right at the panel's last
        // row still passes.
        EXPECT_GE(tip->y(), panel.bottom()) << "below the panel, where nothing cuts it";
        // Panel, status and tooltip are compared in global coordinates because the tooltip lies in
        // another window.
        const QRectF statusArea(status->mapToGlobal(QPointF(0, 0)), status->size());
        EXPECT_FALSE(QRectF(tip->geometry()).intersects(statusArea));
        auto* text = tip->findChild<QQuickItem*>(QStringLiteral("windowToolTipText"));
        ASSERT_NE(text, nullptr);
        shownTexts.insert(text->property("text").toString());
    }
    // Being a set, it reaches two entries only if the enabled and the disabled button show
    // different texts.
    EXPECT_EQ(shownTexts.size(), 2) << "the tooltip says whether muting is possible";
}

} // namespace
} // namespace larkspire
