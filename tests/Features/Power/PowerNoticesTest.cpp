/*
 * Checks the power notices from three sides: the geometry and outline each notice object reports,
 * what the events handler sends to the notch and plays as sound, and how long a notice stays
 * visible. The fixture gives each test a new container, and its short accessors reach the service,
 * settings and engine inside it. Time runs in two ways: the clock moves only when a test advances
 * it, while the container's notch is not handed that clock, so its notices have to be waited for.
 * The last test puts a notch of its own on the clock and can therefore measure seconds without
 * waiting for them.
 */
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/ApplicationSettingsStore.h"
#include "Features/Power/BatterySettingsStore.h"
#include "Features/Power/ChargerNotchContent.h"
#include "Features/Power/FullPowerNotchContent.h"
#include "Features/Power/LowPowerNotchContent.h"
#include "Features/Power/NotchPowerEventsHandler.h"
#include "Features/Power/PowerService.h"
#include "Foundation/ManualScheduler.h"
#include "Foundation/NotificationCenter.h"

#include "PowerTestContainer.h"

#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Takes the colour by value, so the shared named colours passed in keep their own alpha.
QColor at(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

class PowerNoticesTest : public ::testing::Test {
protected:
    PowerService& service() { return *setup.power().powerService(); }
    BatterySettingsStore& battery() { return *setup.power().settings(); }
    ApplicationSettingsStore& application() { return setup.container.settingsViewModel().application(); }
    const NotchEngine& engine() { return setup.container.notchViewModel().engine(); }
    // Both halves are needed: a command already taken off the queue leaves it empty while the
    // engine is still processing.
    bool sentNothing() { return engine().queuedCommands().empty() && !engine().isProcessingQueue(); }
    // The notice on screen once the engine has shown it; empty when nothing is shown.
    std::optional<QString> shownID()
    {
        // Reads the model again at each call, because the content changes while the wait below is
        // running.
        const auto shown
            = [this] { return setup.container.notchViewModel().notchModel().temporaryNotificationContent; };
        // Qt's event loop runs during the wait, which lets the container's notch make progress; on
        // timeout the result is nullopt, so a comparison with an ID fails instead of dereferencing
        // null.
        if (!QTest::qWaitFor([&] { return shown() != nullptr; })) {
            return std::nullopt;
        }
        return shown()->id();
    }

    testing::PowerTestContainer setup;
    ManualScheduler clock;
};

TEST_F(PowerNoticesTest, TheLevelNoticesTakeTheirGeometryFromTheStyleAsItIsNow)
{
    const LowPowerNotchContent low(service(), application(), battery());
    const FullPowerNotchContent full(service(), application(), battery());
    // At 200 by 32 the standard low notice adds 130 to the width and 75 to the height, giving 330
    // by 107. The full notice has smaller additions of 90 and 70.
    EXPECT_EQ(low.size(200, 32), QSizeF(330, 107));
    EXPECT_EQ(low.dynamicIslandSize(200, 32), QSizeF(390, 97));
    EXPECT_EQ(low.cornerRadius(10), (NotchCornerRadii {22, 40}));
    EXPECT_EQ(full.size(200, 32), QSizeF(290, 102));
    EXPECT_EQ(full.dynamicIslandSize(200, 32), QSizeF(370, 92));
    EXPECT_EQ(full.cornerRadius(10), (NotchCornerRadii {18, 36}));

    // The notice objects made above are kept on purpose: the new sizes must come from the setting
    // being read at each call, not from a copy taken at construction. In the compact style the
    // height stays at the 32 passed in.
    battery().lowPowerStyle.set(BatteryNotificationStyle::compact);
    EXPECT_EQ(low.size(200, 32), QSizeF(380, 32));
    EXPECT_EQ(low.dynamicIslandSize(200, 32), QSizeF(350, 32));
    EXPECT_EQ(low.cornerRadius(10), (NotchCornerRadii {6, 10}));
    EXPECT_EQ(low.expandedDynamicIslandSize(200, 32), QSizeF(380, 32));
    EXPECT_DOUBLE_EQ(low.dynamicIslandCornerRadius(32), 16);
    // The view keeps the style it was made with.
    EXPECT_EQ(low.makeView().properties.value(QStringLiteral("style")), QVariant(QStringLiteral("standard")));
    // Only the low notice's style was changed, so the full notice must still report its standard
    // size.
    EXPECT_EQ(full.size(200, 32), QSizeF(290, 102));

    // Takes no battery settings, unlike the other two, and has the same measures as the compact
    // low notice.
    const ChargerNotchContent charger(service(), application());
    EXPECT_EQ(charger.id(), QStringLiteral("battery.charger"));
    EXPECT_EQ(charger.size(200, 32), QSizeF(380, 32));
    EXPECT_EQ(charger.dynamicIslandSize(200, 32), QSizeF(350, 32));
    EXPECT_EQ(charger.cornerRadius(10), (NotchCornerRadii {6, 10}));
    EXPECT_EQ(charger.priority(), 0);
    EXPECT_FALSE(charger.isExpandable());
    EXPECT_EQ(charger.makeView().model.data(), &service());
}

// Walks the precedence from the bottom up: the notice's own colour first, then the power saving
// colour over it, then the neutral stroke over both. The same objects are asked each time, so the
// colour has to be worked out at the call.
TEST_F(PowerNoticesTest, TheOutlineIsNeutralThenYellowInPowerSavingThenTheNoticesOwn)
{
    const ChargerNotchContent charger(service(), application());
    const LowPowerNotchContent low(service(), application(), battery());
    const FullPowerNotchContent full(service(), application(), battery());
    EXPECT_EQ(charger.strokeColor(), at(PowerNotchContent::green, 0.3f));
    EXPECT_EQ(full.strokeColor(), at(PowerNotchContent::green, 0.3f));
    EXPECT_EQ(low.strokeColor(), at(PowerNotchContent::red, 0.3f));
    setup.platform.lowPowerMode->set(true);
    EXPECT_EQ(charger.strokeColor(), at(PowerNotchContent::yellow, 0.3f));
    EXPECT_EQ(low.strokeColor(), at(PowerNotchContent::yellow, 0.3f));
    // Power saving is still on here, so white instead of yellow shows that the stroke setting is
    // looked at first.
    application().isDefaultActivityStrokeEnabled.set(true);
    EXPECT_EQ(low.strokeColor(), at(Qt::white, 0.2f));
}

TEST_F(PowerNoticesTest, TheSoundFollowsItsOwnSwitchAndPlaysAfterItsDelay)
{
    auto sound = std::make_shared<testing::RecordingBatterySound>();
    // The handler gets the manual clock, so its sound delays pass only through advance(), and a
    // recorder local to the test, so only sounds from this handler are counted.
    NotchPowerEventsHandler handler(
        setup.container.notchViewModel(), service(), setup.container.settingsViewModel(), battery(), sound, clock);
    // Switching the notice off must leave its sound alone: nothing reaches the notch, yet the low
    // battery sound still plays.
    battery().isLowPowerTemporaryActivityEnabled.set(false);
    handler.handle(PowerEvent::lowPower);
    EXPECT_TRUE(sentNothing());
    // The two steps bracket a delay of 0.4 seconds: silent at 0.39, played by 0.41.
    clock.advance(0.39);
    EXPECT_TRUE(sound->played.empty());
    clock.advance(0.02);
    EXPECT_EQ(sound->played, std::vector {BatterySound::Name::lowBattery});

    battery().fullBatterySound.set(false);
    handler.handle(PowerEvent::charger);
    handler.handle(PowerEvent::fullPower);
    // A full second is longer than either delay tested here, so a count still at 1 means that
    // neither the charger event nor the muted full event played anything.
    clock.advance(1);
    EXPECT_EQ(sound->played.size(), 1U);
    // The charger event was handled before the full one, so its notice is the one that appears
    // first.
    EXPECT_EQ(shownID(), ChargerNotchContent::contentID());

    battery().fullBatterySound.set(true);
    handler.handle(PowerEvent::fullPower);
    // Again a bracket, now around 0.5 seconds: the count is unchanged at 0.49 and the new sound is
    // there by 0.51.
    clock.advance(0.49);
    EXPECT_EQ(sound->played.size(), 1U);
    clock.advance(0.02);
    EXPECT_EQ(sound->played.back(), BatterySound::Name::fullBattery);
}

TEST_F(PowerNoticesTest, TheDurationIsTheSettingTimesTheScaleAndAnOffNoticeSendsNothing)
{
    // Called for its effect, with the result dropped. No handler is made in this test, so the
    // notices below come from the container's own wiring.
    setup.container.notchEventCoordinator();
    setup.defaults.setValue(QStringLiteral("settings.temporary.durationScale"), 1.5);
    battery().isChargerTemporaryActivityEnabled.set(false);
    setup.platform.sources->report({true, 50, true});
    EXPECT_TRUE(sentNothing());

    // Going from 50 to 100 reaches the full threshold, which raises the full power notice although
    // the charger is reported as no longer charging.
    setup.platform.sources->report({true, 100, false});
    // Waits for the notice, so the duration on the next line is read while it is current. With the
    // scale at 1.5, 6.0 seconds means 4 unscaled.
    EXPECT_EQ(shownID(), FullPowerNotchContent::contentID());
    EXPECT_EQ(engine().currentTemporaryNotificationDuration(), 6.0);
}

// A notice's time on screen: from the moment the notch shows it until the moment it leaves.
struct NoticeTimeOnScreen {
    PowerEvent event;
    const char* durationKey;
    // The raw value written to the defaults, which may lie outside the range the setting accepts.
    qint64 storedSeconds;
    double scale;
    // The expected time after limiting and scaling, so it can differ from storedSeconds times
    // scale.
    double seconds;
};

TEST_F(PowerNoticesTest, EachNoticeStaysOnScreenForItsStoredDurationTimesTheScale)
{
    // The program's own handler and notch engine, over a clock the test moves.
    NotificationCenter notifications;
    // Shares the clock with the handler below, so that one advance() moves both the sound delays
    // and the notice's time on screen.
    NotchViewModel notch(
        setup.container.settingsViewModel().notchSettings(), clock, setup.defaults, notifications,
        [](const NotchSettingsProviding&) { return std::optional<NotchScreenMetrics>(); }, [] { return false; });
    NotchPowerEventsHandler handler(
        notch, service(), setup.container.settingsViewModel(), battery(), setup.sound, clock);
    // Most rows are plain products, such as 3 stored at scale 0.5 giving 1.5. The row storing 9
    // expects 5, because the stored value is capped before it is scaled.
    const NoticeTimeOnScreen cases[] = {
        {PowerEvent::charger, "settings.temporary.charger.duration", 4, 1, 4},
        {PowerEvent::lowPower, "settings.temporary.lowPower.duration", 2, 1, 2},
        {PowerEvent::fullPower, "settings.temporary.fullPower.duration", 5, 1, 5},
        {PowerEvent::fullPower, "settings.temporary.fullPower.duration", 9, 1, 5},
        {PowerEvent::charger, "settings.temporary.charger.duration", 3, 0.5, 1.5},
    };
    for (const NoticeTimeOnScreen& notice : cases) {
        // Written straight to the defaults after the handler and notch were made, so each row also
        // needs the stored values to be picked up later than construction.
        setup.defaults.setValue(QString::fromLatin1(notice.durationKey), notice.storedSeconds);
        setup.defaults.setValue(QStringLiteral("settings.temporary.durationScale"), notice.scale);
        handler.handle(notice.event);
        const auto onScreen = [&] { return notch.notchModel().temporaryNotificationContent != nullptr; };
        const double step = 0.01;
        std::optional<double> shownAt;
        std::optional<double> hiddenAt;
        // Ten seconds bounds the loop if a notice never shows or never leaves; the longest row
        // needs about five.
        for (double waited = 0; waited < 10 && !hiddenAt; waited += step) {
            clock.advance(step);
            // Leaving counts only after the notice has been seen, otherwise the empty notch before
            // it appears would be taken for the end.
            if (!shownAt && onScreen()) {
                shownAt = clock.now();
            } else if (shownAt && !onScreen()) {
                hiddenAt = clock.now();
            }
        }
        // Must be an ASSERT, since the next check dereferences both optionals.
        ASSERT_TRUE(shownAt && hiddenAt) << notice.durationKey;
        // Each edge is noticed only at the end of a step, hence a tolerance of two steps.
        EXPECT_NEAR(*hiddenAt - *shownAt, notice.seconds, 2 * step)
            << notice.durationKey << " stored as " << notice.storedSeconds << " at scale " << notice.scale;
        clock.advance(2); // the notch settles before the next notice
    }
}

} // namespace
} // namespace larkspire
