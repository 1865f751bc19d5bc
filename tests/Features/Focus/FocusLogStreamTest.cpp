/*
 * Feeds raw log text to the stream in pieces and checks the identifier and name pairs it reports.
 * Text is held until its line feed arrives; values found on separate lines are combined, and a
 * null identifier clears them. The startup probe is tested on ready lists of lines, from which it
 * judges whether Focus was already on.
 */
#include "Features/Focus/FocusLogStream.h"
#include "Features/Focus/FocusStartupProbe.h"

#include "Platform/InactiveFocusSystemRecords.h"

#include "FocusTestSupport.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class FocusLogStreamTest : public ::testing::Test {
protected:
    FocusLogStreamTest()
    {
        // Keeps each report in order, so tests can check how many arrived as well as the last one.
        stream.onMetadataUpdate = [this](const FocusLogMetadata& metadata) { reports.push_back(metadata); };
    }

    static FocusLogMetadata pair(std::optional<const char*> identifier, std::optional<const char*> name)
    {
        return {testing::optionalText(identifier), testing::optionalText(name)};
    }

    FocusLogStream stream;
    std::vector<FocusLogMetadata> reports;
};

TEST_F(FocusLogStreamTest, ALineSplitAcrossReadsIsProcessedOnceWhenItsLineFeedArrives)
{
    stream.consume("<DNDMode: 0x1; modeIdentifier: com.apple.focus.wo");
    EXPECT_TRUE(reports.empty());
    // Completes "com.apple.focus.wo" to "work" and ends that line, then begins a second one that
    // stays unfinished.
    stream.consume("rk; name: Work; symbol: x>\r\n<DNDMode: modeIdentifier: com.apple.focus.sleep;");
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports.back(), pair("com.apple.focus.work", "Work"));
    // The last line has no line feed yet.
    stream.finish();
    // The unfinished sleep line isn't read; finish() reports one empty pair instead.
    EXPECT_EQ(reports.back(), pair(std::nullopt, std::nullopt));
    EXPECT_EQ(reports.size(), 2U);
}

TEST_F(FocusLogStreamTest, AFieldWithoutItsSemicolonFallsBackToThePatternsOfTheWholeLine)
{
    stream.consume("<DNDMode: modeIdentifier: com.apple.focus.work; name: Work>\n");
    // The identifier is closed by a semicolon and is found; the name ends in ">" and comes out
    // absent.
    EXPECT_EQ(reports.back(), pair("com.apple.focus.work", std::nullopt));
    stream.consume("semanticModeIdentifier: com.apple.focus.gaming\n");
    // The identifier changes and the name seen before stays.
    stream.consume("activityDisplayName: Gaming Time\n");
    EXPECT_EQ(reports.back(), pair("com.apple.focus.gaming", "Gaming Time"));
    // The key and the null marker match in any case, and a null identifier also drops the name.
    stream.consume("SEMANTICMODEIDENTIFIER: (NULL)\n");
    EXPECT_EQ(reports.back(), pair(std::nullopt, std::nullopt));
    EXPECT_EQ(stream.latestMetadata(), std::nullopt);
}

TEST_F(FocusLogStreamTest, HeaderLinesNonUtf8LinesAndOverlongLinesAreDropped)
{
    stream.consume("Filtering the log data using \"process == duetexpertd\"\n");
    stream.consume("Timestamp               Ty Process[PID:TID]\n");
    stream.consume("semanticModeIdentifier: com.apple.focus.\xff\xfe\n");
    // Has no line feed, so the next piece continues the same line and its work identifier is
    // dropped with it.
    stream.consume(QByteArray(FocusLogStream::maximumLineLength, 'a'));
    stream.consume("semanticModeIdentifier: com.apple.focus.work\n");
    stream.consume("nothing to see\n\n");
    EXPECT_TRUE(reports.empty());
    // The next line after the overlong one is read again.
    stream.consume("semanticModeIdentifier: com.apple.focus.reading\n");
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports.back(), pair("com.apple.focus.reading", std::nullopt));
}

TEST_F(FocusLogStreamTest, LatestMetadataTrimsAndTreatsBlanksAsAbsent)
{
    stream.consume("<DNDMode: modeIdentifier:    ; name: Work;>\n");
    EXPECT_EQ(stream.latestMetadata(), pair(std::nullopt, "Work"));
}

TEST_F(FocusLogStreamTest, WithoutAFocusLogNothingStarts)
{
    InactiveFocusSystemRecords records;
    EXPECT_FALSE(stream.start(records));
    EXPECT_FALSE(stream.isRunning());
    // Stopping a stream that never started is allowed and reports nothing.
    stream.stop();
    EXPECT_TRUE(reports.empty());
}

TEST(FocusStartupProbeTest, TheLastSemanticLineDecides)
{
    using Verdict = FocusStartupProbe::Verdict;
    // The header line contains the key but doesn't count as a semantic line.
    EXPECT_EQ(FocusStartupProbe::judge({"Filtering semanticModeIdentifier", "other"}).verdict, Verdict::noLine);
    // The later line decides: its "starting: 0" gives no report, although the earlier line names a
    // mode.
    EXPECT_EQ(FocusStartupProbe::judge(
                  {"semanticModeIdentifier: com.apple.focus.work", "semanticModeIdentifier: x starting: 0"})
                  .verdict,
        Verdict::noReport);
    // The last line isn't valid UTF-8 and is passed over, so the sleep line with "starting: 1"
    // decides.
    const FocusStartupProbe::Result on = FocusStartupProbe::judge(
        {"semanticModeIdentifier: com.apple.focus.sleep starting: 1", "semanticModeIdentifier: \xff\xfe"});
    EXPECT_EQ(on.verdict, Verdict::on);
    EXPECT_EQ(on.metadata.identifier, QStringLiteral("com.apple.focus.sleep"));

    InactiveFocusSystemRecords records;
    EXPECT_EQ(FocusStartupProbe::run(records), std::nullopt);
}

} // namespace
} // namespace larkspire
