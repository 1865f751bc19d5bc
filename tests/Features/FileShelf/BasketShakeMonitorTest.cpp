#include "Features/FileShelf/Basket/BasketShakeMonitor.h"

#include "App/ScriptedPointerEventSource.h"
#include "Foundation/ManualScheduler.h"

#include <QPointF>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Feeds the detector swings between `from` and `to`, `steps` samples a swing,
// `seconds` apart; true when a sample reported a shake.
struct ShakeSwings {
    double from = 0;
    double to = 40;
    int swings = 4;
    int steps = 4;
    double seconds = 0.02;
};

int shakesIn(DragShakeDetector& detector, const ShakeSwings& path, double& time)
{
    int shakes = 0;
    double start = path.from;
    double end = path.to;
    for (int swing = 0; swing < path.swings; ++swing) {
        for (int step = 1; step <= path.steps; ++step) {
            time += path.seconds;
            shakes += detector.add(start + (end - start) * step / path.steps, time) ? 1 : 0;
        }
        std::swap(start, end);
    }
    return shakes;
}

struct DetectorCase {
    const char* name;
    ShakeSwings path;
    int shakes;
};

class DragShakeDetectorCases : public ::testing::TestWithParam<DetectorCase> { };

TEST_P(DragShakeDetectorCases, CountsTurnsAfterLongEnoughSwingsWithinTheirLifetime)
{
    DragShakeDetector detector;
    double time = 0;
    // A first sample where the path begins.
    detector.add(GetParam().path.from, time);
    EXPECT_EQ(shakesIn(detector, GetParam().path, time), GetParam().shakes);
}

INSTANTIATE_TEST_SUITE_P(Paths, DragShakeDetectorCases,
    ::testing::Values(
        // Three turns of 30 pt swings come with the fourth swing.
        DetectorCase {"swingsOf30", {.to = 30}, 1}, DetectorCase {"swingsOf29", {.to = 29}, 0},
        // Three swings have only two turns.
        DetectorCase {"threeSwings", {.swings = 3}, 0},
        // A swing of 0.4 s: the first turn is older than 0.8 s when the third comes.
        DetectorCase {"slowSwings", {.swings = 4, .steps = 4, .seconds = 0.11}, 0},
        // Seven swings: six turns, two shakes (the turns are emptied after each).
        DetectorCase {"sevenSwings", {.swings = 7}, 2},
        DetectorCase {"oneDirection", {.to = 500, .swings = 1, .steps = 50}, 0}),
    [](const ::testing::TestParamInfo<DetectorCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(DragShakeDetector, PausesAndAFourthQuickTurnAfterAStaleOneCount)
{
    DragShakeDetector detector;
    double time = 0;
    detector.add(0, time);
    // Equal positions change nothing.
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(detector.add(0, time += 0.01));
    }
    // Slow first swing and turn, then quick turns: the stale first turn is pruned, the fourth counts.
    EXPECT_FALSE(detector.add(40, time += 0.05));
    EXPECT_FALSE(detector.add(0, time += 0.05)); // turn 1 at 0.2 s
    time += 0.9;
    EXPECT_FALSE(detector.add(40, time += 0.05)); // turn 2 at 1.15 s; turn 1 pruned
    EXPECT_FALSE(detector.add(0, time += 0.05)); // turn 3
    EXPECT_TRUE(detector.add(40, time += 0.05)); // turn 4: the third relevant
}

class BasketShakeMonitorTest : public ::testing::Test {
protected:
    class CountingPasteboard final : public DragPasteboard {
    public:
        qint64 changeCount() override { return count; }
        Offer currentOffer() override
        {
            ++reads;
            return offer;
        }
        qint64 count = 0;
        Offer offer;
        int reads = 0;
    };

    BasketShakeMonitorTest()
    {
        auto pointerSource = std::make_unique<testing::ScriptedPointerEventSource>();
        pointer = pointerSource.get();
        auto pasteboardSource = std::make_unique<CountingPasteboard>();
        pasteboard = pasteboardSource.get();
        monitor = std::make_unique<BasketShakeMonitor>(BasketShakeMonitor::Dependencies {
            .pointer = std::move(pointerSource),
            .pasteboard = std::move(pasteboardSource),
            .pointerLocation = [this] { return location; },
            .isOverOwnWindow = [this](QPointF at) { return ownWindow.contains(at); },
            .scheduler = scheduler,
        });
        monitor->start([this] { return enabled; }, [this](QPointF at) { shakes.append(at); }, [this] { ++dragEnds; });
    }

    void press(QPointF at = {500, 300})
    {
        location = at;
        pointer->press(PointerButton::left);
    }
    // A new drag of files takes the drag pasteboard.
    void beginFileDrag(DragPasteboard::Offer offer = {.hasFileURLs = true})
    {
        ++pasteboard->count;
        pasteboard->offer = offer;
    }
    void shake()
    {
        for (const double x : {560.0, 500.0, 560.0, 500.0, 560.0}) {
            scheduler.advance(0.03);
            location.setX(x);
            pointer->move();
        }
    }
    void release() { pointer->release(PointerButton::left); }

    ManualScheduler scheduler;
    testing::ScriptedPointerEventSource* pointer = nullptr;
    CountingPasteboard* pasteboard = nullptr;
    std::unique_ptr<BasketShakeMonitor> monitor;
    QPointF location;
    QRectF ownWindow {0, 0, 100, 100};
    bool enabled = true;
    QList<QPointF> shakes;
    int dragEnds = 0;
};

TEST_F(BasketShakeMonitorTest, AShakenFileDragReportsOneShakeAndItsEnd)
{
    press();
    beginFileDrag();
    shake();
    shake();
    ASSERT_EQ(shakes.size(), 1);
    EXPECT_EQ(shakes.first(), QPointF(560, 300));
    EXPECT_EQ(pasteboard->reads, 1);
    EXPECT_EQ(dragEnds, 0);
    release();
    EXPECT_EQ(dragEnds, 1);
    // Motion is listened for only while the button is down.
    EXPECT_FALSE(pointer->kinds().testFlag(GlobalPointerEventSource::Kind::motion));
    // A release without a shake ends nothing.
    press();
    release();
    EXPECT_EQ(dragEnds, 1);
}

TEST_F(BasketShakeMonitorTest, DragsWithoutDroppableContentReportNothing)
{
    // A window moved: the drag pasteboard is untouched, and is asked again at the next shake.
    press();
    shake();
    EXPECT_EQ(pasteboard->reads, 0);
    beginFileDrag();
    shake();
    EXPECT_EQ(shakes.size(), 1);
    release();

    struct OfferCase {
        DragPasteboard::Offer offer;
        bool reported;
    };
    for (const OfferCase& drag :
        {OfferCase {{.hasFileURLs = true, .isFileTrayLocalDrag = true}, false}, OfferCase {{}, false},
            OfferCase {{.hasPNGImage = true}, true}, OfferCase {{.hasTIFFImage = true}, true}}) {
        shakes.clear();
        press();
        beginFileDrag(drag.offer);
        shake();
        EXPECT_EQ(!shakes.isEmpty(), drag.reported);
        release();
    }

    // A press over one of our own windows.
    shakes.clear();
    press({50, 50});
    beginFileDrag();
    shake();
    EXPECT_TRUE(shakes.isEmpty());
    release();
}

TEST_F(BasketShakeMonitorTest, SwitchingTheBasketOnMidDragLetsTheNextShakeThrough)
{
    enabled = false;
    press();
    beginFileDrag();
    shake();
    EXPECT_TRUE(shakes.isEmpty());
    enabled = true;
    shake();
    EXPECT_EQ(shakes.size(), 1);
    release();
    EXPECT_EQ(dragEnds, 1);

    // Stopped, nothing is listened for; started twice, one source runs.
    monitor->stop();
    EXPECT_FALSE(pointer->isRunning());
    monitor->start([] { return true; }, [this](QPointF at) { shakes.append(at); }, [] {});
    monitor->start([] { return true; }, [this](QPointF at) { shakes.append(at); }, [] {});
    EXPECT_TRUE(pointer->isRunning());
}

} // namespace
} // namespace larkspire
