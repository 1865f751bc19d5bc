/*
 * Checks a retry delay that doubles from a first wait up to a longest one, stays there, and starts
 * over after a reset.
 */
#include "Foundation/RetryBackoff.h"

#include <gtest/gtest.h>

#include <vector>

using larkspire::RetryBackoff;

namespace {

std::vector<double> delays(RetryBackoff& retries, int count)
{
    std::vector<double> result;
    for (int i = 0; i < count; ++i) {
        result.push_back(retries.nextDelay());
    }
    return result;
}

} // namespace

TEST(RetryBackoff, DoublesUpToTheLongestWaitAndStartsOverAfterAReset)
{
    struct Case {
        double first;
        double longest;
        std::vector<double> expected;
    };
    // With the defaults, 32 would double to 64 and is held at 60.
    const std::vector<Case> cases {
        {RetryBackoff::defaultFirstDelay, RetryBackoff::defaultLongestDelay, {1, 2, 4, 8, 16, 32, 60, 60, 60}},
        {0.25, 1, {0.25, 0.5, 1, 1}},
        {5, 5, {5, 5, 5}},
        // A longest wait below the first is read as the first.
        {3, 1, {3, 3}},
    };
    for (const Case& c : cases) {
        RetryBackoff retries(c.first, c.longest);
        EXPECT_EQ(delays(retries, int(c.expected.size())), c.expected) << c.first << " to " << c.longest;
        // In the first two cases the delay stands at its ceiling here, so only a working reset can
        // bring back the first one.
        retries.reset();
        EXPECT_EQ(retries.nextDelay(), c.first);
    }
}
