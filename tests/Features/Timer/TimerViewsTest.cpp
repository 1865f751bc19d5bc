/*
 * Builds the timer's QML views from their notch contents and reads the named parts back. The
 * fixture joins a LocalTimerViewModel on a manual scheduler with the content that describes its
 * views; create turns a description into a live object and part finds a child by its object name.
 * The tests change the model or emit a button's clicked, then compare properties, and one also
 * watches which frames are drawn. The finished view has a content of its own, made with a sound
 * player.
 */
#include "Features/Timer/LocalTimerViewModel.h"
#include "Features/Timer/TimerFinishedNotchContent.h"
#include "Features/Timer/TimerNotchContent.h"
#include "Features/Timer/TimerSoundPlayer.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveSleepCountingTimer.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include "Support/DrawnViews.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/RecordingSoundFilePlayback.h"
#include "Support/RollingDigits.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class TimerViewsTest : public ::testing::Test {
protected:
    TimerViewsTest() { QmlModuleImports::addTo(engine); }
    // Runs once, before the first fixture makes its QML engine, so the renderer is chosen before a
    // view exists.
    static void SetUpTestSuite() { testing::DrawnView::useSoftwareRenderer(); }

    std::unique_ptr<QObject> create(const NotchViewDescription& view)
    {
        QQmlComponent component(&engine, view.component);
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        QVariantMap properties = view.properties;
        // The model travels with the initial properties, so the view's bindings find it when they
        // are first evaluated instead of starting from null.
        properties.insert(QStringLiteral("model"), QVariant::fromValue(view.model.data()));
        std::unique_ptr<QObject> made(component.createWithInitialProperties(properties));
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        // No notch lays the view out here, so it is given a size by hand; without one its items
        // would have no room.
        if (auto* quickItem = qobject_cast<QQuickItem*>(made.get())) {
            quickItem->setSize({370, 92});
        }
        return made;
    }
    static QObject* part(const std::unique_ptr<QObject>& view, const char* name)
    {
        QObject* found = view->findChild<QObject*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QQmlEngine engine;
    // The order matters: local uses defaults, clock and endTimer, and item uses local, so each is
    // declared after what it needs and destroyed before it.
    testing::InMemoryUserDefaults defaults;
    ManualScheduler clock;
    InactiveSleepCountingTimer endTimer;
    LocalTimerViewModel local {defaults, clock, endTimer};
    TimerNotchContent item {TimerNotchContent::localContentID(), TimerSource::local(local), defaults, nullptr};
};

TEST_F(TimerViewsTest, TheExpandedCountdownRoundsToTheSecondAndShrinksFromAnHourOn)
{
    struct CountdownCase {
        double elapsed;
        const char* text;
        int pixelSize;
    };
    // An hour less 0.6 s is 3599.4, which rounds to 59:59 and keeps the large type. Less 0.5 s it
    // is 3599.5, which rounds up to 1:00:00 and needs the smaller one. The size therefore goes by
    // the rounded time, not by the raw seconds.
    for (const CountdownCase& c : {CountdownCase {0.6, "59:59", 36}, CountdownCase {0.5, "1:00:00", 26}}) {
        local.start(1, 0, 0);
        clock.advance(c.elapsed);
        const std::unique_ptr<QObject> view = create(item.makeExpandedView());
        QObject* countdown = part(view, "timerExpandedCountdown");
        EXPECT_EQ(countdown->property("text").toString(), QLatin1String(c.text));
        EXPECT_EQ(countdown->property("font").value<QFont>().pixelSize(), c.pixelSize);
        local.stop();
    }
}

TEST_F(TimerViewsTest, TheExpandedButtonsFollowThePausedStateAndTheLocalStopNeverShowsTheNotice)
{
    local.start(0, 5, 0);
    const std::unique_ptr<QObject> view = create(item.makeExpandedView());
    QObject* pause = part(view, "timerPauseResumeButton");
    EXPECT_EQ(pause->property("symbolName").toString(), QStringLiteral("pause.fill"));
    // Emits the button's signal by name, so its handler runs at once without a window or a pointer
    // event.
    QMetaObject::invokeMethod(pause, "clicked");
    EXPECT_EQ(local.state.value(), LocalTimerState::paused);
    EXPECT_EQ(pause->property("symbolName").toString(), QStringLiteral("play.fill"));
    QMetaObject::invokeMethod(part(view, "timerStopButton"), "clicked");
    EXPECT_EQ(local.state.value(), LocalTimerState::stopped);
    EXPECT_FALSE(part(view, "timerControlFailureNotice")->property("visible").toBool());
    EXPECT_EQ(part(view, "timerExpandedCountdown")->property("text").toString(), QStringLiteral("00:00"));
}

TEST_F(TimerViewsTest, TheRingShowsASliverNothingOrTheWholeCircle)
{
    // A new view for each reading shows the state at that moment, with nothing left over from an
    // earlier one. The number is copied out before the view is destroyed.
    const auto ringProgress = [this] {
        const std::unique_ptr<QObject> view = create(item.makeView());
        return part(view, "timerCompactIndicator")->property("progress").toDouble();
    };
    local.start(0, 10, 0);
    // A timer just started has made no progress, yet the running ring keeps a visible minimum of
    // 0.03.
    EXPECT_DOUBLE_EQ(ringProgress(), 0.03);
    // The temporary view lives to the end of the full expression, long enough for its text to be
    // read.
    EXPECT_EQ(
        part(create(item.makeView()), "timerCountdownText")->property("text").toString(), QStringLiteral("10:00"));
    local.pause();
    // Paused, the minimum no longer applies and the same lack of progress shows as an empty ring.
    EXPECT_DOUBLE_EQ(ringProgress(), 0);
    local.stop();
    // Pausing a stopped timer changes nothing: with no countdown the ring stays whole.
    local.pause();
    EXPECT_DOUBLE_EQ(ringProgress(), 1);
}

// In the collapsed and the opened view alike, each second rolls the digits it
// changed, and between seconds the countdown stands still and draws nothing.
TEST_F(TimerViewsTest, EachSecondRollsTheDigitsItChangedAndBetweenSecondsNothingIsDrawn)
{
    struct ViewCase {
        bool expanded;
        const char* countdown;
    };
    for (const ViewCase& c : {ViewCase {false, "timerCountdownText"}, ViewCase {true, "timerExpandedCountdown"}}) {
        SCOPED_TRACE(c.countdown);
        local.start(0, 5, 0);
        // Made anew for each case, after the start, so that it opens at 05:00. Ownership then
        // passes on to the drawn view, which is why made releases its pointer below.
        std::unique_ptr<QObject> made = create(c.expanded ? item.makeExpandedView() : item.makeView());
        const testing::DrawnView drawn(
            std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(made.release())), {370, 92});
        ASSERT_TRUE(drawn.isShown());
        QQuickItem* countdown = testing::findItem(drawn.view(), QLatin1String(c.countdown));
        ASSERT_NE(countdown, nullptr);
        // 05:00 to 04:59 rolls three digits, then 04:58 one, then 04:49 two.
        for (const double seconds : {1.0, 1.0, 9.0}) {
            // The clock moves inside the callback, so the watching covers the change from its
            // first frame.
            EXPECT_TRUE(testing::rollsThroughItsNextChange(countdown, [&] { clock.advance(seconds); }));
            EXPECT_LE(testing::stillFramesOver(countdown, 1000), 1) << "drawn while the countdown stands still";
        }
        local.stop();
    }
}

TEST_F(TimerViewsTest, TheFinishedViewSilencesTheAlertOnItsButtonsAndWhenItGoes)
{
    testing::RecordingSoundFilePlayback playback;
    TimerSoundPlayer player(playback, QStringLiteral("/nonexistent"));
    int dismissals = 0;
    int restarts = 0;
    // Makes the content with or without a restart action; a null action is what hides the restart
    // button.
    const auto finishedItem = [&](bool canRestart) {
        return TimerFinishedNotchContent(
            std::make_shared<TimerFinishedActions>(
                QStringLiteral("Focus finished"), QStringLiteral("Start break"), [&dismissals] { ++dismissals; },
                canRestart ? std::function<void()>([&restarts] { ++restarts; }) : nullptr, player),
            defaults);
    };
    {
        const TimerFinishedNotchContent finished = finishedItem(true);
        const std::unique_ptr<QObject> view = create(finished.makeView());
        EXPECT_EQ(part(view, "timerFinishedTitle")->property("text").toString(), QStringLiteral("Focus finished"));
        QObject* restart = part(view, "timerRestartButton");
        EXPECT_TRUE(restart->property("visible").toBool());
        player.play(TimerSound::radar, true, true);
        QMetaObject::invokeMethod(restart, "clicked");
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(restarts, 1);
        // Played again so that there is an alert left to silence when the scope ends. The view is
        // declared after its content and so goes first.
        player.play(TimerSound::radar, true, true);
    }
    EXPECT_FALSE(player.isPlaying()) << "the view went";
    const TimerFinishedNotchContent closeOnly = finishedItem(false);
    const std::unique_ptr<QObject> view = create(closeOnly.makeView());
    EXPECT_FALSE(part(view, "timerRestartButton")->property("visible").toBool());
    QMetaObject::invokeMethod(part(view, "timerCloseButton"), "clicked");
    EXPECT_EQ(dismissals, 1);
}

} // namespace
} // namespace larkspire
