/*
 * Checks that work handed over between begin() and end() is held back, then run in the order it
 * was given, skipping work whose owner has since been destroyed.
 */
#include "Foundation/AfterStartUp.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace larkspire {
namespace {

TEST(AfterStartUpTest, WorkAskedForWhileStartingWaitsForTheEndAndRunsInOrderForTheOwnersStillThere)
{
    std::vector<int> ran;
    QObject kept;
    auto gone = std::make_unique<QObject>();
    AfterStartUp::begin();
    AfterStartUp::run(&kept, [&] { ran.push_back(1); });
    AfterStartUp::run(gone.get(), [&] { ran.push_back(2); });
    AfterStartUp::run(&kept, [&] { ran.push_back(3); });
    // Task 2 loses its owner while still queued, so end() must give 1, 3.
    gone.reset();
    EXPECT_TRUE(ran.empty());

    AfterStartUp::end();
    EXPECT_EQ(ran, (std::vector<int> {1, 3}));
    // Once started, and where no program holds its start-up, work runs at once.
    AfterStartUp::run(&kept, [&] { ran.push_back(4); });
    EXPECT_EQ(ran, (std::vector<int> {1, 3, 4}));
    // A second end() finds nothing held, so nothing runs twice.
    AfterStartUp::end();
    EXPECT_EQ(ran, (std::vector<int> {1, 3, 4}));
}

} // namespace
} // namespace larkspire
