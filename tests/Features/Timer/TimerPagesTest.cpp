/*
 * Loads the timer's setup page and settings page as real QML and checks them through pointer
 * events, properties and, for the fading ends of the ruler, pixels. The setup page is put into a
 * shown window wherever the mouse or the layout matters; its parts are found by name and compared
 * with the local timer's view model. The settings tests build containers of their own, with a
 * recording playback or without a Clock timer, and share just the QML engine with the fixture.
 * Animated or laid-out values are waited for, the others read at once.
 */
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/Timer/LocalTimerViewModel.h"
#include "Features/Timer/TimerSettingsModel.h"
#include "Shared/Motion/AnimationCurves.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Shared/UIKit/NotchEnvironment.h"

#include "TimerTestContainer.h"

#include "Support/NotchViews.h"
#include "Support/QuickItems.h"
#include "Support/RecordingSoundFilePlayback.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace larkspire {
namespace {

class TimerPagesTest : public ::testing::Test {
protected:
    // The engine has to know the import paths before the first page is loaded.
    TimerPagesTest() { QmlModuleImports::addTo(engine); }

    // The setup page in a window of its own, for the pointer.
    QQuickItem* showSetupPage()
    {
        QString error;
        // Stored in the fixture, which owns the page; callers get a borrowed pointer.
        page = testing::createNotchView(engine, setup.timer().homePage()->view(), {370, 110}, &error);
        EXPECT_NE(page, nullptr) << error.toStdString();
        // Room on both sides for drags past the ruler's ends.
        page->setParentItem(window.contentItem());
        // Leaves 420 points free on each side, 420 + 370 + 420 = 1210, more than the longest drag
        // of 400.
        page->setX(420);
        window.resize(1210, 110);
        window.show();
        // Pointer events and the grabbed picture need a window that is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return page.get();
    }
    // Looked up anew on each call, in the page that is current at that moment.
    QQuickItem* part(const char* name) const { return testing::findItem(page.get(), QLatin1String(name)); }
    int selectedMinutes() const { return page->property("selectedMinutes").toInt(); }
    QString shownTime() const { return part("localTimerTime")->property("text").toString(); }
    // dx counts from the ruler's middle, where the selected tick rests; to the right lie the later
    // minutes. The result is in window coordinates and so includes the page's own offset.
    QPoint rulerPoint(double dx) const
    {
        QQuickItem* ruler = part("localTimerRuler");
        return ruler->mapToScene({ruler->width() / 2 + dx, ruler->height() / 2}).toPoint();
    }
    // A slow drag by `dx` points, still before the release.
    void drag(int dx)
    {
        const QPoint start = rulerPoint(0);
        QTest::mousePress(&window, Qt::LeftButton, {}, start);
        // Point by point where it matters, in tens across the ruler.
        const int size = std::abs(dx) > 20 ? 10 : 1;
        for (int moved = size; moved <= std::abs(dx); moved += size) {
            QTest::mouseMove(&window, start + QPoint(dx < 0 ? -moved : moved, 0), 10);
        }
        // Held still a while before the release, as a slow hand does: the drag ends without a fling's speed.
        QTest::qWait(120);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, start + QPoint(dx, 0));
    }

    testing::TimerTestContainer setup;
    QQmlEngine engine;
    QQuickWindow window;
    // Declared last and so destroyed first, while the window and the QML engine it depends on
    // still exist.
    std::unique_ptr<QQuickItem> page;
};

TEST_F(TimerPagesTest, TheRulerChoosesMinutesByDragAndTapWithinOneToATwoHours)
{
    ASSERT_EQ(setup.timer().homePage()->page, QStringLiteral("localTimer"));
    ASSERT_NE(showSetupPage(), nullptr);
    EXPECT_EQ(selectedMinutes(), 15) << "no countdown before: 15";
    EXPECT_EQ(shownTime(), QStringLiteral("15:00"));
    EXPECT_EQ(testing::shownLocalisationKeys(page.get()), QStringList());

    // Ticks are 9 points apart and dragging left raises the minutes. 4 / 9 is 0.44 and rounds to
    // none, 5 / 9 is 0.56 and rounds to one.
    drag(-4);
    EXPECT_EQ(selectedMinutes(), 15) << "4 pt round to no minute";
    drag(-5);
    EXPECT_EQ(selectedMinutes(), 16);
    // The start value has moved along, so the next drag counts from 16 and not from 15.
    EXPECT_EQ(page->property("dragStartMinutes").toInt(), 16);

    // Tick 0 lies 16 ticks left of the pointer; it cannot be chosen.
    QTest::mouseClick(&window, Qt::LeftButton, {}, rulerPoint(-16 * 9));
    EXPECT_EQ(selectedMinutes(), 1);
    // Dragging right lowers the value: 400 points are some 44 minutes, far below the lowest
    // choice, and it stays at 1.
    drag(400);
    EXPECT_EQ(selectedMinutes(), 1);
    // 360 / 9 = 40 minutes on top of 1.
    drag(-360);
    EXPECT_EQ(selectedMinutes(), 41);
    // 41 + 19 = 60, the first value shown with hours.
    QTest::mouseClick(&window, Qt::LeftButton, {}, rulerPoint(19 * 9));
    EXPECT_EQ(selectedMinutes(), 60);
    EXPECT_EQ(shownTime(), QStringLiteral("1:00:00"));
    // 60 + 19 + 11 = 90. It takes two taps because 30 ticks are 270 points, which from the ruler's
    // middle falls outside the page.
    QTest::mouseClick(&window, Qt::LeftButton, {}, rulerPoint(19 * 9));
    QTest::mouseClick(&window, Qt::LeftButton, {}, rulerPoint(11 * 9));
    EXPECT_EQ(selectedMinutes(), 90);
    EXPECT_EQ(shownTime(), QStringLiteral("1:30:00"));

    QQuickItem* button = part("localTimerActionButton");
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Start Timer"));
    // Emits the button's signal directly, without a pointer press.
    QMetaObject::invokeMethod(button, "clicked");
    LocalTimerViewModel& timer = *setup.timer().localTimerViewModel();
    EXPECT_EQ(timer.state.value(), LocalTimerState::running);
    // 90 minutes of 60 seconds.
    EXPECT_EQ(timer.totalTime(), 5400);
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Stop"));
    // While the timer runs the label shows its remaining time instead of the ruler's choice, so
    // the expected text is taken from the timer.
    EXPECT_EQ(shownTime(), LocalTimerViewModel::formatTime(timer.remainingTimeValue()));
    drag(-20);
    EXPECT_EQ(timer.totalTime(), 5400) << "the ruler only sets the next start";
    timer.pause();
    // One button serves for start, stop and resume; which of them a click means depends on the
    // timer's state.
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Resume"));
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(timer.state.value(), LocalTimerState::running);
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(timer.state.value(), LocalTimerState::stopped);
}

TEST_F(TimerPagesTest, TheSetupPageKeepsItsMeasuresInBothForms)
{
    showSetupPage();
    QQuickItem* strip = part("localTimerStrip");
    EXPECT_EQ(strip->height(), 60);
    QQuickItem* bar = part("localTimerTickBar");
    EXPECT_EQ(bar->height(), 35);
    EXPECT_EQ(bar->width(), 3);
    // A tick's label and bar are centred on its 50-point height, in the middle of the strip (on whole pixels).
    EXPECT_NEAR(bar->mapToItem(strip, QPointF(0, bar->height())).y(), 57.5, 0.5);
    // The strip, 4 points and the pointer are centred on the 50-point band at the bottom of the 60-point section.
    QQuickItem* ruler = part("localTimerRuler");
    QQuickItem* pointer = part("localTimerPointer");
    EXPECT_EQ(ruler->height(), 50);
    // Strip and pointer are both measured in the ruler's coordinates, so that their edges can be
    // compared directly.
    const double stripBottom = strip->mapToItem(ruler, QPointF(0, strip->height())).y();
    const double pointerTop = pointer->mapToItem(ruler, QPointF(0, 0)).y();
    EXPECT_EQ(pointerTop - stripBottom, 4);
    const double columnTop = strip->mapToItem(ruler, QPointF(0, 0)).y();
    // The column is taller than the 50-point band, so its top is negative. Centred, a top at -t
    // goes with a bottom at 50 + t, and the two add up to 50; one point is allowed for whole
    // pixels.
    EXPECT_NEAR(columnTop + pointerTop + pointer->height(), ruler->height(), 1)
        << "the column's top and bottom lie equally far past the band's";
    QQuickItem* button = part("localTimerActionButton");
    EXPECT_EQ(button->size(), QSizeF(120, 40));
    EXPECT_EQ(button->property("font").value<QFont>().pixelSize(), 15);
    QQuickItem* time = part("localTimerTime");
    const QFont timeFont = time->property("font").value<QFont>();
    EXPECT_EQ(timeFont.pixelSize(), 34);
    EXPECT_EQ(timeFont.weight(), QFont::Light);
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    // Qt offers font features by tag from 6.7 on, so older versions skip this check.
    EXPECT_EQ(timeFont.featureValue(QFont::Tag("tnum")), 1U) << "equal-width digits";
#endif
    // A lambda, because the distance below the time is measured again after each change of layout.
    const auto bottomPadding
        = [&] { return page->height() - time->mapToItem(page.get(), {0, 0}).y() - time->height(); };
    // Taken before the switch to the pill, as the value to compare with.
    const double notchPadding = bottomPadding();

    // The last argument creates the attached object if there is none yet. It sits on the window's
    // root item, above the page, and the page picks it up when it is given its parent again.
    auto* environment
        = qobject_cast<NotchEnvironment*>(qmlAttachedPropertiesObject<NotchEnvironment>(window.contentItem(), true));
    environment->setIsDynamicIsland(true);
    // As in the notch, whose slot's loader places the page inside the surface once it is made.
    page->setParentItem(nullptr);
    page->setParentItem(window.contentItem());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomPadding() == notchPadding + 3; }, 3000))
        << bottomPadding() << " in the pill, " << notchPadding << " in the notch";

    // A countdown narrows the button from 120 to 100, which takes a moment to settle.
    setup.timer().localTimerViewModel()->start(0, 10, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->size() == QSizeF(100, 40); }, 3000))
        << button->width() << " x " << button->height();
    // Short of room, the time shrinks to fit beside the button, down to 0.8 of its size (once the row is laid
    // out again, which Qt 6.8 does only as the frame is drawn).
    page->setWidth(200);
    // Two things have to hold: the item is narrower than its text would like, and the drawn text
    // still fits, give or take half a point.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return time->width() < time->implicitWidth()
                && time->property("contentWidth").toDouble() <= time->width() + 0.5;
        },
        3000))
        << time->property("contentWidth").toDouble() << " in " << time->width();
    // That half point could let text of nearly full width through; here the drawn text must truly
    // be smaller.
    EXPECT_LT(time->property("contentWidth").toDouble(), time->implicitWidth());
}

TEST_F(TimerPagesTest, TheRulerRestsWithTheSpringOfItsGestureAndItsTicksFadeOutAtBothEnds)
{
    showSetupPage();
    const AnimationCurves curves;
    // Reads the curve afresh on each call, as each gesture sets its own. The duration is enough to
    // tell the two springs apart.
    const auto restCurve = [&] { return page->property("restCurve").toMap().value(QStringLiteral("duration")); };
    QTest::mouseClick(&window, Qt::LeftButton, {}, rulerPoint(2 * 9));
    EXPECT_EQ(restCurve(), curves.spring(0.28, 0.82).value(QStringLiteral("duration")));
    // 30 points are 3.3 ticks and round to three minutes: 15 + 2 from the tap + 3 gives 20.
    drag(-30);
    EXPECT_EQ(restCurve(), curves.spring(0.32, 0.82).value(QStringLiteral("duration")));

    // A tap lights the ticks it passes with its spring; a drag at once.
    const QList<QQuickItem*> bars = testing::findItems(page.get(), QStringLiteral("localTimerTickBar"));
    // One bar for each minute from 0 to 120, so a bar's index is its minute.
    ASSERT_EQ(bars.size(), 121);
    // The tick just past the selected one, here 21 and not yet lit.
    const int first = selectedMinutes() + 1;
    EXPECT_DOUBLE_EQ(bars[first]->opacity(), 0.35);
    QTest::mouseClick(&window, Qt::LeftButton, {}, rulerPoint(9));
    // Read straight after the tap, while the spring is still on its way; the wait below sees it
    // arrive.
    EXPECT_LT(bars[first]->opacity(), 1) << "lit at once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return bars[first]->opacity() == 1; }, 3000));
    const QPoint start = rulerPoint(0);
    // Written out instead of calling drag(), because the tick has to be looked at while the button
    // is still down.
    QTest::mousePress(&window, Qt::LeftButton, {}, start);
    for (int moved = 1; moved <= 9; ++moved) {
        QTest::mouseMove(&window, start - QPoint(moved, 0), 10);
    }
    EXPECT_EQ(bars[first + 1]->opacity(), 1) << "the dragged value lights its tick at once";
    QTest::mouseRelease(&window, Qt::LeftButton, {}, start - QPoint(9, 0));

    // The ends of the strip show what lies behind the page (the window's white), not a cover.
    QQuickItem* strip = part("localTimerStrip");
    // One point inside the edge, where the ticks should have faded completely.
    const QPoint leftEnd = strip->mapToScene(QPointF(1, strip->height() / 2)).toPoint();
    const QPoint rightEnd = strip->mapToScene(QPointF(strip->width() - 2, strip->height() / 2)).toPoint();
    QQuickItem* pointer = part("localTimerPointer");
    // The pointer starts 4 points below the strip, so 12 points above it lies 8 points inside the
    // strip, on the lower part of the lit bar.
    const QPoint underPointer = pointer->mapToScene(QPointF(pointer->width() / 2, -12)).toPoint();
    QQuickItem* ticks = part("localTimerTicks");
    // Each tick is 9 points wide with its bar in the middle, hence the half. At 22 minutes the
    // ticks rest 22.5 * 9 = 202.5 points left of the ruler's middle.
    const double restingX = part("localTimerRuler")->width() / 2 - (selectedMinutes() + 0.5) * 9;
    // Grabbed too early, the picture could show the gap between two bars under the pointer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(ticks->x() - restingX) < 0.01; }, 3000));
    const QImage shown = window.grabWindow();
    for (const QPoint end : {leftEnd, rightEnd}) {
        EXPECT_GT(qGray(shown.pixel(end)), 240) << end.x();
    }
    EXPECT_LT(qGray(shown.pixel(underPointer)), 240) << "the lit bar under the pointer";
}

TEST_F(TimerPagesTest, TheSetupPageStartsFromTheLastCountdownInWholeMinutes)
{
    // The last countdown's seconds, and the minutes and text a new page should then begin with.
    struct StartCase {
        int seconds;
        int minutes;
        const char* shown;
    };
    // Whole minutes are rounded down but never below one: 90 seconds give 1, and 59 would give 0
    // and are raised to 1. 9000 seconds give 150, which is kept although the ruler ends at 120.
    for (const StartCase& c : {StartCase {90, 1, "1:00"}, StartCase {59, 1, "1:00"}, StartCase {3600, 60, "1:00:00"},
             StartCase {9000, 150, "2:30:00"}}) {
        LocalTimerViewModel& timer = *setup.timer().localTimerViewModel();
        // The seconds may exceed 59. Stopping at once leaves no countdown running, but its length
        // is remembered.
        timer.start(0, 0, c.seconds);
        timer.stop();
        QString error;
        // A new page for each case, since the starting value is taken over when the page is made.
        // Properties are all that is read, so no window is needed.
        page = testing::createNotchView(engine, setup.timer().homePage()->view(), {370, 110}, &error);
        ASSERT_NE(page, nullptr) << error.toStdString();
        EXPECT_EQ(selectedMinutes(), c.minutes) << c.seconds;
        EXPECT_EQ(shownTime(), QLatin1String(c.shown)) << c.seconds;
    }
}

TEST_F(TimerPagesTest, TheSettingsPageBindsTheSwitchesAndPlaysAChosenSoundOnce)
{
    testing::RecordingSoundFilePlayback* playback = nullptr;
    // The container owns the playback; the local pointer is set by the factory and stays usable as
    // long as withSounds lives.
    testing::TimerTestContainer withSounds([&playback] {
        TimerPlatformServices services = TimerPlatformServices::inactive();
        auto recording = std::make_unique<testing::RecordingSoundFilePlayback>();
        playback = recording.get();
        services.soundPlayback = std::move(recording);
        return services;
    });
    const QList<FeatureSettingsPage> pages = withSounds.timer().settingsSubPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.front().placeName(), QStringLiteral("timer"));
    EXPECT_EQ(pages.front().resetGroup, SettingsViewModel::ResetGroup::timer);
    QQmlComponent component(&engine, pages.front().page);
    // The caller owns what the component creates, hence the unique_ptr. A page that fails to load
    // gives null, and the component's error says why.
    std::unique_ptr<QObject> made(component.createWithInitialProperties(pages.front().properties()));
    ASSERT_NE(made, nullptr) << component.errorString().toStdString();
    auto* view = qobject_cast<QQuickItem*>(made.get());
    view->setSize({600, 500});
    MediaAndFilesSettingsStore& store = withSounds.container.settingsViewModel().mediaAndFiles();

    QQuickItem* liveTimer = testing::findItem(view, QStringLiteral("settings.activities.live.timer"));
    ASSERT_NE(liveTimer, nullptr);
    EXPECT_TRUE(liveTimer->isEnabled());
    EXPECT_TRUE(liveTimer->property("isOn").toBool());
    // Stands for the user's flick of the switch. The change has to reach both the store and the
    // saved defaults.
    QMetaObject::invokeMethod(liveTimer, "edited", Q_ARG(bool, false));
    EXPECT_FALSE(store.isTimerLiveActivityEnabled.value());
    EXPECT_EQ(withSounds.defaults.value(QStringLiteral("settings.live.timer")), QVariant(false));

    QQuickItem* menu = testing::findItem(view, QStringLiteral("settings.activities.timer.soundType"));
    ASSERT_NE(menu, nullptr);
    const QStringList sounds = menu->property("options").toStringList();
    ASSERT_EQ(sounds.size(), 31);
    EXPECT_EQ(sounds.front(), QStringLiteral("radar"));
    QMetaObject::invokeMethod(menu, "edited", Q_ARG(QVariant, QStringLiteral("chimes")));
    EXPECT_EQ(withSounds.defaults.value(QStringLiteral("settings.timer.sound")), QVariant(QStringLiteral("chimes")));
    EXPECT_EQ(menu->property("selection").toString(), QStringLiteral("chimes"));
    // The choice itself plays the sound, once; the explicit preview below adds the second.
    EXPECT_EQ(playback->played.size(), 1);
    withSounds.timer().settingsModel()->preview();
    EXPECT_EQ(playback->played.size(), 2);

    // With the sound off, the choice of sound is disabled and drawn at half strength.
    QMetaObject::invokeMethod(testing::findItem(view, QStringLiteral("settings.activities.timer.soundEnabled")),
        "edited", Q_ARG(bool, false));
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(menu->opacity(), 0.5);
    // One reset undoes both changes: the sound is on again, which enables the menu, and the choice
    // is back at radar.
    withSounds.container.settingsViewModel().reset(SettingsViewModel::ResetGroup::timer);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(menu->property("selection").toString(), QStringLiteral("radar"));
    EXPECT_EQ(testing::shownLocalisationKeys(view), QStringList());
}

TEST_F(TimerPagesTest, WithoutAClockTimerToFollowItsSwitchShowsOffAndDisabledAndKeepsTheStoredChoice)
{
    // Same inactive platform, but the container is told that there is no Clock timer.
    testing::TimerTestContainer withoutClock(
        &TimerPlatformServices::inactive, testing::TimerTestContainer::ClockTimer::absent);
    // Copied, because the list it comes from is a temporary that ends with this statement.
    const FeatureSettingsPage settingsPage = withoutClock.timer().settingsSubPages().front();
    QQmlComponent component(&engine, settingsPage.page);
    std::unique_ptr<QObject> made(component.createWithInitialProperties(settingsPage.properties()));
    ASSERT_NE(made, nullptr) << component.errorString().toStdString();
    auto* view = qobject_cast<QQuickItem*>(made.get());
    view->setSize({600, 500});

    QQuickItem* liveTimer = testing::findItem(view, QStringLiteral("settings.activities.live.timer"));
    ASSERT_NE(liveTimer, nullptr);
    EXPECT_FALSE(liveTimer->isEnabled());
    // Shown as off although the stored setting is still true, as checked further down: the display
    // depends on more than the setting.
    EXPECT_FALSE(liveTimer->property("isOn").toBool());
    // The switch inside the row is checked too, as the row's own properties do not prove what the
    // control displays.
    QQuickItem* toggle = testing::findItem(liveTimer, QStringLiteral("switch"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_TRUE(withoutClock.container.settingsViewModel().mediaAndFiles().isTimerLiveActivityEnabled.value())
        << "the stored choice is kept for a desktop that has the timer";
    // The sound rows still work.
    EXPECT_TRUE(testing::findItem(view, QStringLiteral("settings.activities.timer.soundEnabled"))->isEnabled());
}

} // namespace
} // namespace larkspire
