/*
 * Checks when Focus reports turn into events, on a clock that moves only when a test moves it.
 * Reports enter through the fixture's manager, FocusService settles them over time, and its
 * callback collects the resulting events. The last two tests put a FocusViewModel on top to cover
 * stopping and restarting.
 */
#include "FocusTestSupport.h"

#include "Features/Focus/FocusService.h"
#include "Features/Focus/FocusViewModel.h"

namespace larkspire {
namespace {

class FocusServiceTest : public testing::DoNotDisturbManagerFixture {
protected:
    FocusServiceTest()
    {
        service.onEvent = [this](const FocusEvent& event) { events.push_back(event); };
    }

    // The manager and the clock belong to the base class, so they exist before the service and
    // outlive it.
    FocusService service {manager, clock};
    std::vector<FocusEvent> events;
};

TEST_F(FocusServiceTest, TheStateAtStartIsDroppedAndABurstYieldsOneDecision)
{
    report(QStringLiteral("com.apple.focus.work"), std::nullopt, true);
    service.start();
    clock.advance(1.0);
    EXPECT_TRUE(events.empty());

    // Both reports fall into one burst: nothing is out after 0.04 s, and by 0.06 s a single event
    // carries the later mode.
    report(QStringLiteral("com.apple.focus.sleep"), std::nullopt, std::nullopt);
    report(QStringLiteral("com.apple.focus.gaming"), std::nullopt, std::nullopt);
    clock.advance(0.04);
    EXPECT_TRUE(events.empty());
    clock.advance(0.02);
    EXPECT_EQ(events, std::vector {FocusEvent::on(FocusModeType::gaming)});

    // The same mode again is no news; another mode is.
    report(QStringLiteral("com.apple.focus.gaming"), QStringLiteral("Gaming"), true);
    clock.advance(0.1);
    EXPECT_EQ(events.size(), 1U);
    // The report names no mode, so the off event takes the one last announced.
    report(std::nullopt, std::nullopt, false);
    clock.advance(0.1);
    EXPECT_EQ(events.back(), FocusEvent::off(FocusModeType::gaming));
}

TEST_F(FocusServiceTest, FocusWithoutIdentityIsAnnouncedAsDoNotDisturbAfterTheGracePeriod)
{
    service.start();
    report(std::nullopt, std::nullopt, true);
    // The bounds enclose the wait: still silent at 0.64 s, announced by 0.66 s.
    clock.advance(0.05 + 0.59);
    EXPECT_TRUE(events.empty());
    clock.advance(0.02);
    EXPECT_EQ(events, std::vector {FocusEvent::on(FocusModeType::doNotDisturb)});
}

TEST_F(FocusServiceTest, AnIdentityArrivingWithinTheGracePeriodWins)
{
    service.start();
    report(std::nullopt, std::nullopt, true);
    clock.advance(0.3);
    report(std::nullopt, QStringLiteral("Reading"), std::nullopt);
    // Runs well past the grace period, so a late Do Not Disturb event would show up as a second
    // entry.
    clock.advance(2.0);
    EXPECT_EQ(events, std::vector {FocusEvent::on(FocusModeType::reading)});
}

TEST_F(FocusServiceTest, OffBeforeAnyOnIsNotAnnounced)
{
    service.start();
    report(QStringLiteral("com.apple.focus.work"), std::nullopt, false);
    clock.advance(3.0);
    EXPECT_TRUE(events.empty());
}

TEST_F(FocusServiceTest, RestartingWhileFocusStaysOnAnnouncesItAgain)
{
    FocusViewModel viewModel(service, clock);
    std::vector<FocusEvent> published;
    const Subscription subscription = viewModel.focusEvent.subscribe(nullptr, [&published](const auto& event) {
        if (event) {
            published.push_back(*event);
        }
    });
    ASSERT_TRUE(viewModel.setMonitoringRequested(true));
    desktop.set(true);
    clock.advance(1.0);
    EXPECT_EQ(published, std::vector {FocusEvent::on(FocusModeType::doNotDisturb)});

    viewModel.setMonitoringRequested(false);
    viewModel.setMonitoringRequested(true);
    // Starting, stopping and starting again each raise the generation by one.
    EXPECT_EQ(viewModel.monitoringGeneration(), 3U);
    clock.advance(1.0);
    // The switch is still on: the new run reads it and announces it once more.
    desktop.set(true);
    clock.advance(1.0);
    EXPECT_EQ(published,
        (std::vector {FocusEvent::on(FocusModeType::doNotDisturb), FocusEvent::on(FocusModeType::doNotDisturb)}));
}

TEST_F(FocusServiceTest, AnEventOfAStoppedRunIsNeverPublished)
{
    FocusViewModel viewModel(service, clock);
    viewModel.setMonitoringRequested(true);
    // The event is still pending when the run stops. Monitoring is on again once the clock runs,
    // but the event belongs to the earlier generation and is dropped.
    viewModel.forwardEventForMonitoring(FocusEvent::on(FocusModeType::work));
    viewModel.setMonitoringRequested(false);
    viewModel.setMonitoringRequested(true);
    clock.runUntilIdle();
    EXPECT_EQ(viewModel.focusEvent.value(), std::nullopt);
    // Asking for the state already in force reports no change.
    EXPECT_FALSE(viewModel.setMonitoringRequested(true));
}

} // namespace
} // namespace larkspire
