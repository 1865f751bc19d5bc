/*
 * Checks the label helpers at their boundary values, with tables of input and expected text that
 * are walked row by row.
 */
#include "Features/CodingAgents/CodingAgentFormat.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(CodingAgentFormatTest, ElapsedAndWindowLabels)
{
    // Fractions are cut, and from an hour on the seconds are dropped: 7405 s is 2 h, 3 min and 25
    // s, shown as "2h 3m". A start in the future counts as zero.
    const std::pair<double, const char*> intervals[]
        = {{-5, "0s"}, {59, "59s"}, {59.9, "59s"}, {60, "1m 0s"}, {3599, "59m 59s"}, {3600, "1h 0m"}, {7405, "2h 3m"}};
    for (const auto& [seconds, text] : intervals) {
        EXPECT_EQ(CodingAgentFormat::elapsed(1000, 1000 + seconds), QString::fromLatin1(text)) << seconds;
    }
    // Whole units are counted downwards, so 10079 minutes, one short of a week, is still "6d", but
    // 30 minutes is raised to "1h".
    const std::pair<std::optional<qint64>, const char*> windows[] = {{30, "1h"}, {300, "5h"}, {1439, "23h"},
        {1440, "1d"}, {10079, "6d"}, {10080, "Week"}, {std::nullopt, "fallback"}};
    for (const auto& [minutes, text] : windows) {
        EXPECT_EQ(CodingAgentFormat::windowLabel(minutes, QStringLiteral("fallback")), QString::fromLatin1(text));
    }
    EXPECT_EQ(CodingAgentFormat::wholePercent(42.5), 43);
    EXPECT_EQ(CodingAgentFormat::wholePercent(0), 0);
}

} // namespace
} // namespace larkspire
