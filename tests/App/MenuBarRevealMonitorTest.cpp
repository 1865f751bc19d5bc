/*
 * Checks when the pointer counts as being over the strips beside the notch housing that the
 * activity covers. One suite passes single points to evaluate(); the other scripts pointer moves
 * and follows the reports from start() to stop(). The monitor owns the event source, and the tests
 * keep a raw pointer to it for sending moves.
 */
#include "App/MenuBarRevealMonitor.h"
#include "ScriptedPointerEventSource.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Notch top centre at (960, 0), housing 190 wide, activity 400 wide, 38 high.
const MenuBarRevealMonitor::Geometry geometry {QPointF(960, 0), 190, 400, 38};

struct RevealCase {
    QPointF pointer;
    bool revealed;
};

class MenuBarRevealRuleTest : public ::testing::TestWithParam<RevealCase> { };

TEST_P(MenuBarRevealRuleTest, RevealsOnlyBesideTheHousingUnderTheCoveringActivity)
{
    testing::ScriptedPointerEventSource* source = new testing::ScriptedPointerEventSource;
    MenuBarRevealMonitor monitor(
        std::unique_ptr<GlobalPointerEventSource>(source), [] { return std::optional<QPointF>(); });
    // The pointer lookup given above yields no position, so the result rests on the point passed
    // to evaluate() alone.
    monitor.start([] { return std::optional(geometry); }, [](bool) {});
    monitor.evaluate(GetParam().pointer);
    EXPECT_EQ(monitor.isRevealed(), GetParam().revealed) << GetParam().pointer.x() << "," << GetParam().pointer.y();
}

// The activity spans x 760 to 1160 and y 0 to 38; a margin of 4 widens that to 756 to 1164 and -4
// to 42, edges included. The housing, x 865 to 1055 with its edges, is cut out.
INSTANTIATE_TEST_SUITE_P(Cases, MenuBarRevealRuleTest,
    ::testing::Values(RevealCase {{960 + 120, 10}, true}, // beside the housing
        RevealCase {{960 - 150, 30}, true}, // left strip
        RevealCase {{960 + 90, 10}, false}, // under the housing
        RevealCase {{960 + 95, 10}, false}, // at its edge
        RevealCase {{960 + 204, 10}, true}, // 4-point margin at the side
        RevealCase {{960 + 205, 10}, false}, // beyond it
        RevealCase {{960 + 120, 42}, true}, // 4 below the bottom
        RevealCase {{960 + 120, 43}, false}, // further down
        RevealCase {{960 + 120, -4}, true}, // 4 above the top
        RevealCase {{960 + 120, -5}, false})); // above the zone

TEST(MenuBarRevealMonitorTest, ReportsChangesOnlyAndFalseOnceWhenStopped)
{
    testing::ScriptedPointerEventSource* source = new testing::ScriptedPointerEventSource;
    QPointF pointer(960 + 120, 10);
    MenuBarRevealMonitor monitor(
        std::unique_ptr<GlobalPointerEventSource>(source), [&pointer] { return std::optional(pointer); });
    QList<bool> reports;
    monitor.start([] { return std::optional(geometry); }, [&reports](bool revealed) { reports.append(revealed); });
    // Starting evaluates the current pointer at once, so the first report comes before any move.
    EXPECT_EQ(reports, QList<bool> {true});
    source->move();
    pointer = QPointF(960 + 130, 12);
    // Still inside the right strip at x 1090, so the state does not change and nothing is
    // reported.
    source->move();
    EXPECT_EQ(reports, QList<bool> {true});
    monitor.stop();
    // Stopping while revealed reports false, so the receiver is not left in the revealed state; a
    // second stop has nothing to take back.
    EXPECT_EQ(reports, (QList<bool> {true, false}));
    monitor.stop();
    EXPECT_EQ(reports.size(), 2);
}

TEST(MenuBarRevealMonitorTest, ReplacingTheGeometryWhileMonitoringWaitsForTheNextMove)
{
    testing::ScriptedPointerEventSource* source = new testing::ScriptedPointerEventSource;
    QPointF pointer(960 + 120, 10);
    MenuBarRevealMonitor monitor(
        std::unique_ptr<GlobalPointerEventSource>(source), [&pointer] { return std::optional(pointer); });
    QList<bool> reports;
    const auto record = [&reports](bool revealed) { reports.append(revealed); };
    monitor.start([] { return std::optional(geometry); }, record);
    // The second start neither evaluates nor reports. The missing geometry takes effect at the
    // next move, where it counts as not revealed.
    monitor.start([] { return std::optional<MenuBarRevealMonitor::Geometry>(); }, record);
    EXPECT_EQ(reports, QList<bool> {true});
    source->move();
    EXPECT_EQ(reports, (QList<bool> {true, false}));
}

} // namespace
} // namespace larkspire
