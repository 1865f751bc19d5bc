/*
 * Checks the functions behind a shown download: recognising partial names, estimating progress and
 * totals, reading the progress attribute and wording percentages and speeds. They are called
 * without any object, so an earlier estimate or total is passed in as an argument when it is to
 * count. Many values sit at a limit or just past it, so a changed constant or rounding shows up
 * here.
 */
#include "Features/Downloads/DownloadFileNames.h"
#include "Features/Downloads/DownloadProgressAttribute.h"
#include "Features/Downloads/DownloadProgressEstimate.h"
#include "Features/Downloads/DownloadText.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(DownloadRulesTest, PartialNamesLoseEverySuffixTheyCarry)
{
    struct NameCase {
        const char* name;
        bool isTemporary;
        const char* shown;
    };
    // Suffixes come off one after another, whatever their case: `data.tmp.part` loses `.part` and
    // then `.tmp`. `.tmp` alone keeps its name, as nothing would be left to show.
    const NameCase cases[] = {
        {"video.mp4.crdownload", true, "video.mp4"},
        {"data.tmp.part", true, "data"},
        {".tmp", true, ".tmp"},
        {"Report.PDF.Download", true, "Report.PDF"},
        {"archive.partial", true, "archive"},
        {"movie.mkv", false, "movie.mkv"},
        {"notes.txt.bak", false, "notes.txt.bak"},
        {"Unconfirmed 123.crdownload", true, "Unconfirmed 123"},
    };
    for (const NameCase& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(DownloadFileNames::isTemporaryDownloadFile(name), c.isTemporary) << c.name;
        EXPECT_EQ(DownloadFileNames::displayName(name), QString::fromUtf8(c.shown)) << c.name;
    }
}

// An estimate is the size over the size plus what is taken to remain: the largest of six times the
// speed, 8 % of the size and a fixed floor. A total does not fall below the size: 500 bytes with a
// browser's total of 400 give 500.
TEST(DownloadRulesTest, TheEstimateStaysBetweenItsBoundsAndNeverGoesBack)
{
    // A new 1 MB partial file: remaining max(6 MB, 80 kB, 2 MB) = 6 MB, so 1/7 of 7 MB.
    const double fresh = DownloadProgressEstimate::progress(1'000'000, 1'000'000, true);
    EXPECT_NEAR(fresh, 1.0 / 7.0, 1e-12);
    EXPECT_EQ(DownloadProgressEstimate::firstTotal(1'000'000, fresh, std::nullopt), 7'000'000);
    // Empty: the floor, a total of 0.
    EXPECT_DOUBLE_EQ(DownloadProgressEstimate::progress(0, 0, true), 0.08);
    EXPECT_EQ(DownloadProgressEstimate::firstTotal(0, 0.08, std::nullopt), 0);
    // An ordinary file's floor is 1 MB; a huge still file is held by the 8 % share.
    EXPECT_NEAR(DownloadProgressEstimate::progress(1'000'000, 0, false), 0.5, 1e-12);
    // 8 % of 10 GB is 800 MB, far above the 2 MB floor, so 10 of 10.8 GB.
    EXPECT_DOUBLE_EQ(DownloadProgressEstimate::progress(10'000'000'000, 0, true), 1 / 1.08);
    EXPECT_DOUBLE_EQ(DownloadProgressEstimate::progress(1, 1, true), 0.08);
    // Fast growth lowers the estimate, but a followed file keeps what it showed.
    EXPECT_DOUBLE_EQ(DownloadProgressEstimate::progress(2'000'000, 1'000'000, true, 0.4), 0.4);
    // A browser's total wins; without authoritative progress the first estimate stays until outgrown.
    EXPECT_EQ(DownloadProgressEstimate::trackedTotal(500, 0.9, true, 400, 0), 500);
    // 0.3 would imply 10 MB, but the earlier 7 MB still hold the file. At 9 MB the size itself
    // becomes the total, not the 30 MB that 0.3 would imply.
    EXPECT_EQ(DownloadProgressEstimate::trackedTotal(3'000'000, 0.3, false, std::nullopt, 7'000'000), 7'000'000);
    EXPECT_EQ(DownloadProgressEstimate::trackedTotal(9'000'000, 0.3, false, std::nullopt, 7'000'000), 9'000'000);
    EXPECT_EQ(DownloadProgressEstimate::trackedTotal(250, 0.5, true, std::nullopt, 0), 500);
    // Halves go away from zero.
    EXPECT_EQ(DownloadProgressEstimate::impliedTotal(1, 0.4), 3);
}

TEST(DownloadRulesTest, TheProgressAttributeReadsCommasAndStaysWithinOne)
{
    EXPECT_EQ(DownloadProgressAttribute::parse("0,42"), 0.42);
    EXPECT_EQ(DownloadProgressAttribute::parse(" 0.5\n"), 0.5);
    EXPECT_EQ(DownloadProgressAttribute::parse("1.7"), 1.0);
    EXPECT_EQ(DownloadProgressAttribute::parse("-3"), 0.0);
    EXPECT_EQ(DownloadProgressAttribute::parse("half"), std::nullopt);
    // Number parsers often accept `nan` and `inf`. Text that gives no usable number must yield
    // nothing rather than 0, which would read as real progress.
    EXPECT_EQ(DownloadProgressAttribute::parse("nan"), std::nullopt);
    EXPECT_EQ(DownloadProgressAttribute::parse("inf"), std::nullopt);
    EXPECT_EQ(DownloadProgressAttribute::parse(""), std::nullopt);
}

TEST(DownloadRulesTest, CompactAndExpandedPercentagesDifferOnlyBelowSixPercent)
{
    struct PercentCase {
        double progress;
        const char* compact;
        const char* expanded;
    };
    // 12.5 % rounds up to 13. Values outside 0 to 1 end at the nearer limit, and only the compact
    // form lifts a result to at least 6 %.
    const PercentCase cases[] = {
        {0, "6%", "0%"},
        {-1, "6%", "0%"},
        {0.004, "6%", "0%"},
        {0.125, "13%", "13%"},
        {0.996, "100%", "100%"},
        {1.4, "100%", "100%"},
    };
    for (const PercentCase& c : cases) {
        EXPECT_EQ(DownloadText::compactPercent(c.progress), QString::fromUtf8(c.compact)) << c.progress;
        EXPECT_EQ(DownloadText::progressLabel(c.progress), QString::fromUtf8(c.expanded)) << c.progress;
    }
    EXPECT_DOUBLE_EQ(DownloadText::compactProgress(0), 0.06);
}

TEST(DownloadRulesTest, RatesAreWrittenInDecimalUnits)
{
    struct RateCase {
        qint64 bytesPerSecond;
        const char* text;
    };
    // 400 bytes would round to 0, but a moving download shows at least 1 KB/s. Kilobytes are whole
    // numbers; larger units keep up to two decimals without trailing zeros.
    const RateCase cases[] = {
        {0, "0 KB/s"},
        {-5, "0 KB/s"},
        {400, "1 KB/s"},
        {12'345, "12 KB/s"},
        {1'500'000, "1.5 MB/s"},
        {2'000'000, "2 MB/s"},
        {3'250'000'000, "3.25 GB/s"},
    };
    for (const RateCase& c : cases) {
        EXPECT_EQ(DownloadText::speedLabel(c.bytesPerSecond), QString::fromUtf8(c.text)) << c.bytesPerSecond;
    }
}

} // namespace
} // namespace larkspire
