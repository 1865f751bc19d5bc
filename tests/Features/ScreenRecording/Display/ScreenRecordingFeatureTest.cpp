/*
 * Runs the screen recording feature inside a complete application container and checks what
 * reaches the notch. Tests change the recording view model by hand; the feature answers through
 * the notch's queue, and the result is read back from the notch model. Since that path is
 * asynchronous, a test waits either for an id to appear or for the queue to drain before it
 * judges. The stopped handler only counts its calls, which stands for the search for the finished
 * movie.
 */
#include "App/AppContainer.h"
#include "App/FeatureMonitoringReconciler.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Notch/TestNotchContent.h"

#include "Features/ScreenRecording/NotchScreenRecordingEventsHandler.h"
#include "Features/ScreenRecording/ScreenRecordingContent.h"
#include "Features/ScreenRecording/ScreenRecordingFeatureModule.h"
#include "Features/ScreenRecording/ScreenRecordingResultNotchContent.h"
#include "Features/ScreenRecording/ScreenRecordingResultViewModel.h"
#include "Features/ScreenRecording/ScreenRecordingSettingsStore.h"
#include "Features/ScreenRecording/ScreenRecordingViewModel.h"

#include "Foundation/ManualScheduler.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/ContainerMonitoringReconciler.h"
#include "Support/DBusOrder.h"
#include "Support/InMemoryUserDefaults.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The list holds this one module, which is why feature() can take the front one.
FeatureModuleList screenRecordingModules()
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<ScreenRecordingFeatureModule>());
    return modules;
}

// The program's composition root with the screen capture feature; the recording's turns are set by hand.
class ScreenRecordingFeatureTest : public ::testing::Test {
protected:
    ScreenRecordingFeatureTest()
    {
        // The returned coordinator is dropped: the call is made for its effect, before a test
        // changes any value.
        container.notchEventCoordinator();
        feature().setRecordingStoppedHandler([this] { ++rescans; });
    }

    ScreenRecordingFeatureModule& feature()
    {
        // The cast is to a reference, so a different module at the front throws std::bad_cast
        // instead of giving a null to dereference.
        return dynamic_cast<ScreenRecordingFeatureModule&>(*container.features().modules().front());
    }
    ScreenRecordingSettingsStore& settings() { return *feature().settings(); }
    ScreenRecordingViewModel& recording() { return *feature().viewModel(); }
    NotchViewModel& notch() { return container.notchViewModel(); }
    // Reads the live activity only; a temporary notification sits in another field and doesn't
    // show up here. No content gives the empty string, so waitUntilShown(QString()) waits for the
    // activity to go.
    QString shownID()
    {
        const NotchContentPointer& shown = notch().notchModel().liveActivityContent;
        return shown ? shown->id() : QString();
    }
    // Runs the event loop while it polls and returns as soon as the id matches. An empty id
    // matches at once when nothing has been shown yet, so a test that something stays away needs
    // notchHasRunWhatItWasSent() first.
    bool waitUntilShown(const QString& id)
    {
        return QTest::qWaitFor([&] { return shownID() == id; }, 5000);
    }
    // What the turn posted has run, and the notch has run what that sent it.
    bool notchHasRunWhatItWasSent()
    {
        const NotchEngine& engine = notch().engine();
        // The order matters: before the posted events have run, the queue may be empty merely
        // because nothing has been sent to it yet. Both engine conditions are needed too, as an
        // empty queue alone doesn't mean that the last command is done.
        return testing::runPostedEvents()
            && QTest::qWaitFor([&] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); }, 20000);
    }
    void turn(bool isRecording)
    {
        // The state is set before the event, so whoever reacts to the event already reads the new
        // isRecording.
        recording().isRecording.set(isRecording);
        recording().event.set(isRecording ? ScreenRecordingEvent::started : ScreenRecordingEvent::stopped);
    }

    // Declared before the container that is built on it, so it is made first and destroyed last.
    testing::InMemoryUserDefaults defaults;
    AppContainer container {defaults, true, std::nullopt, screenRecordingModules()};
    int rescans = 0;
};

TEST_F(ScreenRecordingFeatureTest, ARecordingShowsWhileItRunsAndItsEndAsksForTheMovie)
{
    turn(true);
    ASSERT_TRUE(waitUntilShown(QStringLiteral("screen.recording")));
    const auto* shown = dynamic_cast<const ScreenRecordingContent*>(notch().notchModel().liveActivityContent.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->style(), ScreenRecordingStyle::detailed);
    EXPECT_EQ(shown->makeView().model, &recording());

    // A new style shows at once on the running recording.
    settings().screenRecordingStyle.set(ScreenRecordingStyle::compact);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The content is fetched again at each poll, because the raw pointer taken above need
            // not outlive a replacement of the content.
            const auto* now
                = dynamic_cast<const ScreenRecordingContent*>(notch().notchModel().liveActivityContent.get());
            return now != nullptr && now->style() == ScreenRecordingStyle::compact;
        },
        5000));

    turn(false);
    EXPECT_TRUE(waitUntilShown(QString()));
    // Exactly one call: the start of the recording and the change of style must not ask for a
    // movie.
    EXPECT_EQ(rescans, 1);
}

TEST_F(ScreenRecordingFeatureTest, WithTheActivitySwitchedOffNothingShowsAndNoMovieIsLookedFor)
{
    settings().isScreenRecordingLiveActivityEnabled.set(false);
    turn(true);
    // The queue has to drain first; otherwise the empty id below would prove only that the notch
    // had not got round to showing anything.
    ASSERT_TRUE(notchHasRunWhatItWasSent());
    EXPECT_EQ(shownID(), QString());
    turn(false);
    EXPECT_EQ(rescans, 0);

    // Switched off while recording: the activity goes.
    settings().isScreenRecordingLiveActivityEnabled.set(true);
    turn(true);
    ASSERT_TRUE(waitUntilShown(QStringLiteral("screen.recording")));
    settings().isScreenRecordingLiveActivityEnabled.set(false);
    EXPECT_TRUE(waitUntilShown(QString()));
}

TEST_F(ScreenRecordingFeatureTest, ASavedRecordingShowsItsCardUntilDismissedWithTheNoticeOverIt)
{
    ScreenRecordingResultViewModel& result = *feature().resultViewModel();
    // Neither the file nor a preview picture exists, and the card must show all the same.
    result.setRecordingResult(QStringLiteral("/nowhere/Recording.mp4"), QImage());
    ASSERT_TRUE(waitUntilShown(QStringLiteral("screen.recording.result")));
    notch().send(NotchState::showTemporaryNotification(
        std::make_shared<testing::TestNotchContent>(testing::TestContentOptions {.id = QStringLiteral("notice")}), 60));
    const auto noticeShows = [this] {
        // The null check comes first since the field is empty both before the notice arrives and
        // after it goes.
        const NotchContentPointer& notice = notch().notchModel().temporaryNotificationContent;
        return notice != nullptr && notice->id() == u"notice";
    };
    ASSERT_TRUE(QTest::qWaitFor(noticeShows, 5000));
    // The dismissal takes whatever notice is on show too: it stands over the card's place.
    result.dismiss();
    // Card and notice are held in separate fields of the notch model, so each one's disappearance
    // is waited for separately.
    EXPECT_TRUE(waitUntilShown(QString()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !noticeShows(); }, 5000));

    settings().isScreenRecordingLiveActivityEnabled.set(false);
    // With the activity switched off, a new result must bring up no card either; the drained queue
    // makes the empty id conclusive.
    result.setRecordingResult(QStringLiteral("/nowhere/Other.mp4"), QImage());
    ASSERT_TRUE(notchHasRunWhatItWasSent());
    EXPECT_EQ(shownID(), QString());
}

TEST_F(ScreenRecordingFeatureTest, ItsMonitorRunsWithTheActivitySwitchAndTheResetRestoresTheStore)
{
    ManualScheduler clock;
    FeatureMonitoringReconciler reconciler(testing::containerReconcilerDependencies(container, clock));
    // Under tests the inactive monitor reports "no recording" at each start; each stop publishes it too.
    int reports = 0;
    // dropFirst leaves out the value delivered on subscribing, so the count covers the monitor's
    // reports alone: 1 after the first start, 2 after the stop, 3 after the second start.
    const Subscription count
        = recording().isRecording.subscribe(&recording(), [&reports](bool) { ++reports; }, {.dropFirst = true});
    reconciler.observeFeatureMonitoringChanges();
    EXPECT_EQ(reports, 1);
    settings().isScreenRecordingLiveActivityEnabled.set(false);
    // A change of the switch is acted on through the scheduler, so the manual clock must run
    // before the count is read.
    clock.runUntilIdle();
    EXPECT_EQ(reports, 2);
    settings().isScreenRecordingLiveActivityEnabled.set(true);
    clock.runUntilIdle();
    EXPECT_EQ(reports, 3);
    reconciler.stopFeatureMonitors();

    // Both settings are moved off their defaults first, or the reset would have nothing to show
    // for itself.
    settings().screenshotSavePath.set(QStringLiteral("~/Shots"));
    settings().screenRecordingStyle.set(ScreenRecordingStyle::compact);
    container.settingsViewModel().reset(SettingsViewModel::ResetGroup::screenRecording);
    EXPECT_EQ(settings().screenshotSavePath.value(), QString());
    EXPECT_EQ(settings().screenRecordingStyle.value(), ScreenRecordingStyle::detailed);
}

TEST_F(ScreenRecordingFeatureTest, ItsViewsLoadWithoutWarnings)
{
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QList<QQmlError> warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings << more; });
    turn(true);
    const ScreenRecordingContent content(recording(), settings(), false);
    ScreenRecordingResultViewModel& result = *feature().resultViewModel();
    result.setRecordingResult(QStringLiteral("/nowhere/Recording.mp4"), QImage(8, 8, QImage::Format_RGB32));
    // Covers the running activity, its expanded form and the result card; the model is handed over
    // with the other initial properties, so bindings find it on their first evaluation.
    for (const NotchViewDescription& view :
        {content.makeView(), content.makeExpandedView(), ScreenRecordingResultNotchContent(result).makeView()}) {
        QQmlComponent component(&engine, view.component);
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        QVariantMap properties = view.properties;
        properties.insert(QStringLiteral("model"), QVariant::fromValue(view.model.data()));
        std::unique_ptr<QObject> item(component.createWithInitialProperties(properties));
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

} // namespace
} // namespace larkspire
