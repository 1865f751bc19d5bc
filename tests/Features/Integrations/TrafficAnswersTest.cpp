/*
 * Feeds literal JSON bodies to the traffic decoders and compares the typed values that come back.
 * A decode gives either a whole answer or nullopt, so one member of the wrong type refuses the
 * complete body. Within an answer that was accepted, an empty optional stands for a count that was
 * null or left out. The bodies are self-contained, so the checks need no server and share no
 * state.
 */
#include "Features/Integrations/TrafficAnswers.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace larkspire;

namespace {

using Metrics = QList<std::optional<qint64>>;
using Rows = std::vector<std::pair<Metrics, QStringList>>;

TEST(TrafficAnswersTest, PlausibleRowsReadTheirCountsAndDays)
{
    struct Case {
        const char* body;
        // Rows left as nullopt mean the body must be refused, which differs from an empty list,
        // the reading of a body whose results are [].
        std::optional<Rows> rows;
    };
    const QString day = QStringLiteral("2026-03-15");
    // Metrics are required and must be a list, while dimensions may be absent or null and then
    // read as an empty list. Whole values count whatever their spelling, so 1e2 reads as 100, but
    // 1.5 is refused, and so is 9223372036854775808, one above the 64-bit maximum.
    const std::vector<Case> cases {
        {R"({"results":[{"dimensions":["2026-03-15"],"metrics":[3,null]},{"metrics":[]}]})",
            Rows {{{3, std::nullopt}, {day}}, {{}, {}}}},
        // Whole numbers however written, up to the 64-bit ends.
        {R"({"results":[{"metrics":[5.0,1e2,-0,9223372036854775807,-9223372036854775808]}]})",
            Rows {{{5, 100, 0, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}, {}}}},
        {R"({"results":[{"metrics":[1],"dimensions":null,"other":{"deep":[[[[{}]]]]}}],"meta":{}})", Rows {{{1}, {}}}},
        {R"({"results":[{"metrics":[1],"dimensions":["caf\u00e9"]}]})", Rows {{{1}, {QStringLiteral("café")}}}},
        {R"({"results":[]})", Rows {}},
        // A repeated name reads as its last value.
        {R"({"results":[{"metrics":["x"],"metrics":[2]}]})", Rows {{{2}, {}}}},
        {R"({"results":[{"metrics":[2],"metrics":["x"]}]})", std::nullopt},
        {R"({"results":[[1]],"results":[{"metrics":[4]}]})", Rows {{{4}, {}}}},
        {R"({"results":[{"metrics":[4]}],"results":null})", std::nullopt},
        {R"({"results":[{"metrics":[1],"dimensions":[3],"dimensions":["d"]}]})", Rows {{{1}, {QStringLiteral("d")}}}},
        // Only the members named at their own level count.
        {R"({"meta":{"results":[1]},"results":[{"metrics":[1],"other":{"metrics":["x"],"dimensions":[1]}}]})",
            Rows {{{1}, {}}}},
        {R"({"results":[{"metrics":[1.5]}]})", std::nullopt},
        {R"({"results":[{"metrics":[9223372036854775808]}]})", std::nullopt},
        {R"({"results":[{"metrics":[1e300]}]})", std::nullopt},
        {R"({"results":[{"metrics":[true]}]})", std::nullopt},
        {R"({"results":[{"metrics":[[1]]}]})", std::nullopt},
        {R"({"results":[{"metrics":null}]})", std::nullopt},
        {R"({"results":[{"dimensions":[]}]})", std::nullopt},
        {R"({"results":[{"metrics":[1],"dimensions":[2]}]})", std::nullopt},
        {R"({"results":[{"metrics":[1],"dimensions":"2026-03-15"}]})", std::nullopt},
        {R"({"results":[[1]]})", std::nullopt},
        {R"({"results":{}})", std::nullopt},
        {R"({"results":null})", std::nullopt},
        {R"({"rows":[]})", std::nullopt},
        {R"([{"results":[]}])", std::nullopt},
        {R"({"results":[]} {})", std::nullopt},
        {R"({"results":[],})", std::nullopt},
        {"{\"results\":[{\"metrics\":[1],\"dimensions\":[\"\xff\"]}]}", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.body);
        const std::optional<PlausibleAnswer> answer = PlausibleAnswer::decode(QByteArray(entry.body));
        // This has to stop the test on a mismatch, because the lines below dereference both
        // optionals once the answer is known to be present.
        ASSERT_EQ(answer.has_value(), entry.rows.has_value());
        if (!answer) {
            continue;
        }
        // Equal sizes are settled first, since the loop uses the answer's index to reach into the
        // expected rows.
        ASSERT_EQ(answer->results.size(), qsizetype(entry.rows->size()));
        for (qsizetype index = 0; index < answer->results.size(); ++index) {
            EXPECT_EQ(answer->results.at(index).metrics, entry.rows->at(index).first);
            EXPECT_EQ(answer->results.at(index).dimensions, entry.rows->at(index).second);
        }
    }
}

TEST(TrafficAnswersTest, UmamiAnswersReadTheirCountsAndPoints)
{
    EXPECT_EQ(UmamiActive::decode(R"({"visitors":4})")->visitors, 4);
    EXPECT_EQ(UmamiActive::decode(R"({"visitors":null})")->visitors, std::nullopt);
    EXPECT_EQ(UmamiActive::decode(R"({})")->visitors, std::nullopt);
    EXPECT_EQ(UmamiActive::decode(R"({"visitors":"4","visitors":4})")->visitors, 4);
    // 1e20 is a whole number but lies above the 64-bit maximum of about 9.2e18, so it is refused
    // like the text "4".
    for (const char* refused : {R"({"visitors":"4"})", R"({"visitors":1e20})", R"([])", "{"}) {
        EXPECT_FALSE(UmamiActive::decode(refused)) << refused;
    }

    const std::optional<UmamiStats> stats = UmamiStats::decode(R"({"visitors":{"value":5,"prev":1},"pageviews":null})");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->visitors, 5);
    EXPECT_EQ(stats->pageviews, std::nullopt);
    // The last value wins at both levels: the inner "5" gives way to 5, then the second visitors
    // object replaces the first, leaving 6.
    EXPECT_EQ(UmamiStats::decode(R"({"visitors":{"value":"5","value":5},"visitors":{"value":6}})")->visitors, 6);
    for (const char* refused : {R"({"visitors":5})", R"({"visitors":{"value":"5"}})", R"({"pageviews":[]})"}) {
        EXPECT_FALSE(UmamiStats::decode(refused)) << refused;
    }

    // A point whose x and y are both null stays in the list with two empty optionals, while a null
    // list reads as an empty one.
    const std::optional<UmamiSeries> series = UmamiSeries::decode(
        R"({"sessions":[{"x":"2026-03-15 00:00:00","y":3.0},{"x":null,"y":null}],"pageviews":null})");
    ASSERT_TRUE(series);
    ASSERT_EQ(series->sessions.size(), 2);
    EXPECT_EQ(series->sessions.at(0).x, QStringLiteral("2026-03-15 00:00:00"));
    EXPECT_EQ(series->sessions.at(0).y, 3);
    EXPECT_EQ(series->sessions.at(1).x, std::nullopt);
    EXPECT_EQ(series->sessions.at(1).y, std::nullopt);
    EXPECT_TRUE(series->pageviews.isEmpty());
    // The first sessions list and the numeric x would each be refused alone, but later values
    // replace them before they can count.
    EXPECT_TRUE(UmamiSeries::decode(R"({"sessions":[3],"sessions":[{"x":1,"x":null}]})"));
    for (const char* refused : {R"({"sessions":[{"x":1}]})", R"({"sessions":[{"y":0.5}]})", R"({"sessions":[3]})",
             R"({"sessions":{},"pageviews":[]})"}) {
        EXPECT_FALSE(UmamiSeries::decode(refused)) << refused;
    }
}

} // namespace
