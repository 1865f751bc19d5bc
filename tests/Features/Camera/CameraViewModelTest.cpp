/*
 * Drives the camera's view model with a scripted capture in place of a device, then checks the
 * settings reset, the access rule and the QML page built on the model. The model configures,
 * starts and stops the capture on a session thread, while its state is read on the test's thread.
 * The tests therefore wait in two ways: the event loop runs until a state arrives, and
 * waitForSessionThread() lets work already handed to that thread finish. The script records
 * configurations, starts and stops, which shows work done twice or not at all where the state
 * alone would not.
 */
#include "Features/Camera/CameraViewModel.h"
#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/HomePageSettingsStore.h"
#include "Features/Camera/CameraFeatureModule.h"
#include "Features/HomePage/HomePageFeatureModule.h"
#include "Features/HomePage/HomePageNotchContent.h"
#include "Features/HomePage/HomePagePager.h"
#include "Platform/Linux/OnDemandCameraCaptures.h"
#include "Platform/Linux/VideoDeviceCameraAccess.h"

#include "Features/Camera/ScriptedCamera.h"
#include "Support/DBusOrder.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::CameraScript;
using testing::FixedCameraAccess;
using testing::ScriptedCaptures;

// Returns as soon as the state matches, at once if it already does. True says that the state was
// reached, not that it stays, so a test that needs it to last checks again later.
bool reaches(CameraViewModel& model, CameraState state, int milliseconds = 3000)
{
    return QTest::qWaitFor([&] { return model.cameraState() == state; }, milliseconds);
}

// A plain count of milliseconds, to be compared with QElapsedTimer's readings.
constexpr qint64 stopDelay = std::chrono::milliseconds(CameraViewModel::stopDelay).count();

// Lets `milliseconds` pass from `since`, then has the session thread run what was due by then: a call
// posted there runs in a turn with the timers due at it, and a second call after them.
void passOnSessionThread(CameraViewModel& model, const QElapsedTimer& since, qint64 milliseconds)
{
    while (!since.hasExpired(milliseconds)) {
        // With 1600 ms asked for and 1400 gone, this waits 201 ms. The extra millisecond keeps the
        // wait above zero when the elapsed time equals the limit, and the loop checks again in
        // case the wait ended early.
        QTest::qWait(static_cast<int>(milliseconds - since.elapsed()) + 1);
    }
    model.waitForSessionThread();
    model.waitForSessionThread();
}

// The captures are built from the script, so the script is declared first. Each test makes its
// model as a local, which is destroyed before these members that it works with.
class CameraViewModelTest : public ::testing::Test {
protected:
    CameraScript script;
    ScriptedCaptures captures {script};
    FixedCameraAccess access;
};

// Creating the model is enough to configure the camera, but only startSession() turns it on. The
// later permission checks must not configure it a second time.
TEST_F(CameraViewModelTest, AnAuthorisedCameraIsConfiguredOnceOnTheSessionThreadAndStartsOnStart)
{
    CameraViewModel model(captures, access);
    EXPECT_EQ(model.cameraState(), CameraState::unknown);
    ASSERT_TRUE(reaches(model, CameraState::ready));
    EXPECT_FALSE(script.running);
    EXPECT_EQ(script.thread, QStringLiteral("com.larkspire.cameraSessionQueue"));

    model.refreshAuthorizationState();
    model.checkPermissions();
    model.startSession();
    // Lets the queued start finish before the counters are read; without it they could still show
    // the time before the start.
    model.waitForSessionThread();
    ASSERT_TRUE(reaches(model, CameraState::ready));
    EXPECT_EQ(script.configurations, 1);
    EXPECT_EQ(script.starts_, 1);
    EXPECT_TRUE(script.running);
}

// Covers both ways a pending stop can lose its effect: a start cancels it, and a later stop puts
// it off.
TEST_F(CameraViewModelTest, AStopComesOneAndAHalfSecondsLaterUnlessAStartComesFirst)
{
    CameraViewModel model(captures, access);
    model.startSession();
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.running.load(); }));

    model.stopSession();
    model.startSession();
    model.waitForSessionThread();
    QElapsedTimer sinceStop;
    // The clock starts after the session thread has handled the stop, so the cancelled delay is
    // over by the time this clock has passed stopDelay. The camera still running then shows that
    // the stop was dropped, not just late.
    sinceStop.start();
    passOnSessionThread(model, sinceStop, stopDelay + 100);
    EXPECT_TRUE(script.running);
    // Still one start: the camera never went off, so the second startSession() had nothing to
    // start.
    EXPECT_EQ(script.starts_, 1);
    EXPECT_EQ(model.cameraState(), CameraState::ready);

    // A second stop half the delay after the first sets the delay anew: the first one's end passes
    // with the camera on. The spans are the behaviour itself, measured here, never assumed.
    model.stopSession();
    model.waitForSessionThread();
    QElapsedTimer sinceFirstStop;
    sinceFirstStop.start();
    passOnSessionThread(model, sinceFirstStop, stopDelay / 2);
    model.stopSession();
    // Guards the test's own timing. If the second stop came after the first delay had ended, the
    // camera would already be off, and the checks below would fail for a reason that is not the
    // model's.
    ASSERT_LT(sinceFirstStop.elapsed(), stopDelay) << "the machine held the test past the first stop's delay";
    // For a delay D counted from the first stop, the second stop comes at about D/2 and is due at
    // about 3D/2. This looks at D + 100 ms, between the two ends, where the camera must still be
    // on.
    passOnSessionThread(model, sinceFirstStop, stopDelay + 100);
    EXPECT_TRUE(script.running);
    // The limit is wide because only stopping too early is judged here, not how late a busy
    // machine gets to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !script.running.load(); }, 20000));
    // The cancelled stop and the two that followed it add up to a single real stop.
    EXPECT_EQ(script.stops, 1);
    // Stopping leaves the state alone.
    EXPECT_EQ(model.cameraState(), CameraState::ready);
}

// Asks for a start where none is possible. The start must neither reach the capture nor replace
// the state that gives the reason.
TEST_F(CameraViewModelTest, AStartWithoutTheCameraKeepsTheStateThatSaysWhy)
{
    struct Case {
        bool hasCamera;
        bool configures;
        CameraAccess::Authorization access;
        CameraState expected;
    };
    // Each row breaks one condition and leaves the other two good, so the expected state can only
    // come from that one: no camera, a configuration that fails, or access denied.
    const Case cases[] = {
        {false, true, CameraAccess::Authorization::authorized, CameraState::unavailable},
        {true, false, CameraAccess::Authorization::authorized, CameraState::unavailable},
        {true, true, CameraAccess::Authorization::denied, CameraState::denied},
    };
    // The fixture is shared by the rows, so all three conditions are set anew each time. The model
    // is new in each row and gone before the next row changes them.
    for (const Case& c : cases) {
        captures.hasCamera = c.hasCamera;
        script.configures = c.configures;
        access.value = c.access;
        CameraViewModel model(captures, access);
        model.checkPermissions();
        model.startSession();
        model.waitForSessionThread();
        ASSERT_TRUE(reaches(model, c.expected));
        // The session thread had posted every state it sets before it was waited for.
        ASSERT_TRUE(larkspire::testing::runPostedEvents());
        // Checked again after the posted events have run, since a later state could have replaced
        // the one just seen.
        EXPECT_EQ(model.cameraState(), c.expected);
        // The counter is not reset between rows, so zero here covers the earlier rows too.
        EXPECT_EQ(script.starts_, 0);
    }
}

// The first model asks for a start that does not take effect, the second gets a running camera and
// is destroyed with it on. The inner blocks end each model's life before the next step.
TEST_F(CameraViewModelTest, ACameraThatDoesNotBecomeActiveIsUnavailableAndReleasingStopsIt)
{
    {
        // `starts` decides whether a start succeeds; `starts_`, read in other tests, counts the
        // starts.
        script.starts = false;
        CameraViewModel model(captures, access);
        model.startSession();
        ASSERT_TRUE(reaches(model, CameraState::unavailable));
    }
    script.starts = true;
    {
        CameraViewModel model(captures, access);
        model.startSession();
        ASSERT_TRUE(QTest::qWaitFor([&] { return script.running.load(); }));
    }
    // Read without waiting: the camera must be off by the time the model's destructor returns,
    // with no stop delay.
    EXPECT_FALSE(script.running);
    // The one stop belongs to the second model, as the first never had a running camera.
    EXPECT_EQ(script.stops, 1);
}

// Uses the real capture module and the real device folder, so the expected result holds on a
// machine without a usable camera.
TEST(CameraModuleTest, WithoutACameraTheRealCaptureIsUnavailable)
{
    OnDemandCameraCaptures captures(QStringLiteral(LARKSPIRE_CAMERA_MODULE));
    VideoDeviceCameraAccess access;
    CameraViewModel model(captures, access);
    model.checkPermissions();
    model.startSession();
    // Waits for any state other than unknown, so that a wrong state fails the next check with its
    // value instead of running into the time limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.cameraState() != CameraState::unknown; }, 10000));
    EXPECT_EQ(model.cameraState(), CameraState::unavailable);
}

// Takes the reset group from the sub-page itself, so the test follows the group the page offers.
// The scroll axis is the control: a home setting outside that group, which must keep its value.
TEST(CameraSubPageResetTest, TheResetPutsTheCameraSwitchesBackAndLeavesTheOtherHomeSettings)
{
    testing::InMemoryUserDefaults defaults;
    FeatureModuleList modules;
    // An empty platform will do, because this test touches only the settings and never opens the
    // camera.
    modules.push_back(std::make_unique<CameraFeatureModule>([](bool) { return CameraPlatform {}; }));
    AppContainer container(defaults, true, std::nullopt, std::move(modules));
    const QList<FeatureSettingsPage> pages = container.features().modules().front()->settingsSubPages();
    ASSERT_EQ(pages.size(), 1);
    ASSERT_TRUE(pages.front().resetGroup.has_value()) << "the sub-page offers Reset";
    HomePageSettingsStore& home = container.settingsViewModel().homePage();
    for (StoredDefault<bool>* setting :
        {&home.isCameraStarted, &home.isNotchLocked, &home.isCameraMirrored, &home.isCameraLarge}) {
        setting->set(true);
    }
    home.homePageScrollAxis.set(HomePageScrollAxis::vertical);

    container.settingsViewModel().reset(*pages.front().resetGroup);
    EXPECT_FALSE(home.isCameraStarted.value() || home.isNotchLocked.value() || home.isCameraMirrored.value()
        || home.isCameraLarge.value());
    EXPECT_EQ(home.homePageScrollAxis.value(), HomePageScrollAxis::vertical);
}

// An empty folder counts as authorised, so a machine with no camera ends up as unavailable and not
// as denied, as the first row of the start cases above shows.
TEST(CameraAccessTest, ReadableVideoNodesOrNoneAuthoriseTheCamera)
{
    testing::TemporaryFolder devices;
    EXPECT_EQ(VideoDeviceCameraAccess(devices.path()).authorization(), CameraAccess::Authorization::authorized);
    // An ordinary file named like a video node stands for the device; opening it for writing
    // creates it, readable by the test.
    QFile node(devices.path() + QStringLiteral("/video0"));
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    node.close();
    EXPECT_EQ(VideoDeviceCameraAccess(devices.path()).authorization(), CameraAccess::Authorization::authorized);
}

// The camera's home page with `properties`, made as the home pages make it.
std::unique_ptr<QObject> makeCameraPage(QQmlEngine& engine, const QVariantMap& properties)
{
    QmlModuleImports::addTo(engine);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Larkspire/Features/Camera/Views/CameraNotchView.qml")));
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to return
    // one. Callers check the result for null themselves.
    EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> page(component.createWithInitialProperties(properties));
    EXPECT_NE(page, nullptr) << component.errorString().toStdString();
    return page;
}

// The page gets plain pointers, so the model and the settings must outlive it.
std::unique_ptr<QObject> makeCameraPage(QQmlEngine& engine, CameraViewModel& model, HomePageSettingsStore& settings)
{
    return makeCameraPage(engine,
        {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)},
            {QStringLiteral("settings"), QVariant::fromValue<QObject*>(&settings)}});
}

// Leaving the page means destroying it, and that has to clear both the start and the lock. The
// warnings are gathered from before the page is made, so an error in its bindings fails the test
// too.
TEST(CameraPageTest, StartShowsTheUnavailablePanelAndLeavingClearsStartAndTheLock)
{
    testing::InMemoryUserDefaults defaults;
    HomePageSettingsStore settings(defaults);
    CameraScript script;
    ScriptedCaptures captures(script);
    captures.hasCamera = false;
    FixedCameraAccess access;
    CameraViewModel model(captures, access);
    QQmlEngine engine;
    QList<QQmlError> warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings << more; });
    std::unique_ptr<QObject> page = makeCameraPage(engine, model, settings);
    ASSERT_NE(page, nullptr);
    // A missing item counts as not visible. The negative check on the picture therefore passes
    // whether the item is hidden or was never made.
    auto visible = [&page](const char* name) {
        auto* item = page->findChild<QObject*>(QString::fromLatin1(name));
        return item != nullptr && item->property("visible").toBool();
    };
    EXPECT_TRUE(visible("cameraStartPanel"));
    QMetaObject::invokeMethod(page.get(), "start");
    EXPECT_TRUE(settings.isCameraStarted.value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible("cameraUnavailablePanel"); }));
    EXPECT_FALSE(visible("cameraPicture"));

    settings.isNotchLocked.set(true);
    page.reset();
    EXPECT_FALSE(settings.isCameraStarted.value());
    EXPECT_FALSE(settings.isNotchLocked.value());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

// Follows one full round of in, out and in again. The second entrance must start from blurred and
// transparent as the first did.
TEST(CameraPageTest, ThePictureEntersBlurredAndTransparentEachTimeItComesOnScreen)
{
    testing::InMemoryUserDefaults defaults;
    HomePageSettingsStore settings(defaults);
    CameraScript script;
    ScriptedCaptures captures(script);
    FixedCameraAccess access;
    CameraViewModel model(captures, access);
    QQmlEngine engine;
    std::unique_ptr<QObject> page = makeCameraPage(engine, model, settings);
    ASSERT_NE(page, nullptr);
    auto* picture = page->findChild<QQuickItem*>(QStringLiteral("cameraPicture"));
    auto* fade = page->findChild<QQuickItem*>(QStringLiteral("cameraPictureFade"));
    ASSERT_TRUE(picture && fade);
    QMetaObject::invokeMethod(page.get(), "start");
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture->isVisible(); }, 3000));
    // Read right after the picture became visible, while the entrance is still under way; any wait
    // in between could let it finish.
    EXPECT_LT(fade->opacity(), 1);
    EXPECT_GT(fade->property("blur").toDouble(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fade->opacity() == 1 && fade->property("blur").toDouble() == 0; }, 3000));

    settings.isCameraStarted.set(false);
    EXPECT_TRUE(picture->isVisible()) << "it leaves fading out";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picture->isVisible(); }, 3000));
    // The picture is hidden only once it has nearly faded out and is strongly blurred, which is
    // also where the next entrance begins.
    EXPECT_LT(fade->opacity(), 0.01);
    EXPECT_GT(fade->property("blur").toDouble(), 19);
    settings.isCameraStarted.set(true);
    // Visible at once, with no wait: the setting's change takes effect within set().
    ASSERT_TRUE(picture->isVisible());
    EXPECT_LT(fade->opacity(), 1) << "shown again: the entrance again";
    EXPECT_TRUE(QTest::qWaitFor([&] { return fade->opacity() == 1; }, 3000));
    model.stopSession();
    model.waitForSessionThread();
}

// Some presses must replace the home activity with a new one on the camera page, others must leave
// it alone. The page is built from what the pager hands out, so its presses reach the same
// settings and pager as in the container.
TEST(CameraPageTest, StartAndTheLargeSwitchShowTheHomePagesOnTheCameraPageAnew)
{
    testing::InMemoryUserDefaults defaults;
    CameraScript script;
    FeatureModuleList modules;
    modules.push_back(std::make_unique<CameraFeatureModule>([&script](bool) {
        // The captures work on the local script, which is declared before the container and so
        // outlives it.
        return CameraPlatform {std::make_unique<ScriptedCaptures>(script), std::make_unique<FixedCameraAccess>()};
    }));
    modules.push_back(std::make_unique<HomePageFeatureModule>());
    AppContainer container(defaults, true, std::nullopt, std::move(modules));
    container.notchEventCoordinator();
    // With no home page disabled, the camera page can be shown.
    container.settingsViewModel().homePage().homePageDisabled.set({});
    // Index 1 follows from the order in which the modules were added above: camera, then home
    // page.
    HomePagePager& pager = *dynamic_cast<HomePageFeatureModule&>(*container.features().modules().at(1)).pager();
    NotchViewModel& notch = container.notchViewModel();
    const auto settle
        = [&notch] { return QTest::qWaitFor([&notch] { return !notch.engine().isProcessingQueue(); }, 5000); };
    // Puts a home activity on the camera page first, so there is something for a press to replace.
    notch.send(NotchState::showLiveActivity(pager.makeContent(HomePages::camera)));
    ASSERT_TRUE(settle());

    // The page as the pager makes it: its model and the properties its feature gives it.
    const QVariantMap view = pager.pageView(QStringLiteral("camera"));
    QVariantMap properties = view.value(QStringLiteral("properties")).toMap();
    properties.insert(QStringLiteral("model"), view.value(QStringLiteral("model")));
    QQmlEngine engine;
    std::unique_ptr<QObject> page = makeCameraPage(engine, properties);
    ASSERT_NE(page, nullptr);
    NotchContentPointer shown = notch.notchModel().liveActivityContent;
    // The home activity that replaced `shown`, opened on the camera page; null when none did.
    const auto shownAnew = [&]() -> const HomePageNotchContent* {
        // The notch works through a queue, so the content is read only when the queue is done.
        EXPECT_TRUE(settle());
        const NotchContentPointer now = notch.notchModel().liveActivityContent;
        const auto* home = dynamic_cast<const HomePageNotchContent*>(now.get());
        // Compares identity, not id or page, because a replacement shows the same page. `shown`
        // then moves on, so each press is judged against what the press before it left.
        const bool isNew = now != shown;
        shown = now;
        return isNew && home != nullptr && home->page() == HomePages::camera ? home : nullptr;
    };

    // The large switch is pressed twice because turning it off must show the page anew just as
    // turning it on does.
    const struct {
        const char* press;
        const char* argument;
        bool showsAnew;
    } presses[] {
        {"start", nullptr, true},
        {"toggle", "isCameraLarge", true},
        {"toggle", "isCameraLarge", true},
        {"toggle", "isCameraMirrored", false},
        {"toggle", "isNotchLocked", false},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(std::string(press.press) + " " + (press.argument ? press.argument : ""));
        if (press.argument) {
            // QML functions without declared types take their arguments as QVariant, so the name
            // has to be passed as one for the call to be found.
            QMetaObject::invokeMethod(page.get(), press.press, Q_ARG(QVariant, QString::fromLatin1(press.argument)));
        } else {
            QMetaObject::invokeMethod(page.get(), press.press);
        }
        EXPECT_EQ(shownAnew() != nullptr, press.showsAnew);
    }
    EXPECT_TRUE(container.settingsViewModel().homePage().isCameraStarted.value());
    page.reset();
    // Lets the session thread finish what it was given while the container and the script still
    // exist.
    static_cast<CameraViewModel*>(view.value(QStringLiteral("model")).value<QObject*>())->waitForSessionThread();
}

} // namespace
} // namespace larkspire
