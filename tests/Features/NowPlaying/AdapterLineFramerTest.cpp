/*
 * Checks how AdapterLineFramer cuts a byte stream into lines, whatever way the reads split it, and
 * how it gives up on a line that grows too long.
 */
#include "Features/NowPlaying/AdapterLineFramer.h"

#include <QList>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// One framer takes the reads in turn, so a line begun in one read can end in a later one. Each
// view is copied at once, so nothing relies on it after the callback.
QList<QByteArray> feed(AdapterLineFramer& framer, const QList<QByteArray>& reads)
{
    QList<QByteArray> lines;
    for (const QByteArray& read : reads) {
        framer.append(read, [&](QByteArrayView line) { lines.append(line.toByteArray()); });
    }
    return lines;
}

struct FramingCase {
    const char* name;
    QList<QByteArray> reads;
    QList<QByteArray> lines;
};

class AdapterLineFramerCases : public ::testing::TestWithParam<FramingCase> { };

TEST_P(AdapterLineFramerCases, cutsReadsIntoLines)
{
    AdapterLineFramer framer;
    EXPECT_EQ(feed(framer, GetParam().reads), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Reads, AdapterLineFramerCases,
    ::testing::Values(FramingCase {"twoInOneRead", {"{\"a\":1}\n{\"b\":2}\n"}, {"{\"a\":1}", "{\"b\":2}"}},
        FramingCase {"splitOverReads", {"{\"a\"", ":1", "}\n"}, {"{\"a\":1}"}},
        FramingCase {"emptyLinesDropped", {"\n\nx\n\n"}, {"x"}}, FramingCase {"carriageReturnKept", {"x\r\n"}, {"x\r"}},
        FramingCase {"tailWaits", {"x\ny"}, {"x"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AdapterLineFramer, dropsAnUnfinishedLineOverTheLimitUpToItsLineFeed)
{
    AdapterLineFramer framer;
    QList<QByteArray> lines;
    const auto collect = [&](QByteArrayView line) { lines.append(line.toByteArray()); };
    const QByteArray chunk(1024 * 1024, 'a');
    bool dropped = false;
    // Seventeen chunks of 1 MiB without a line feed. The append stands left of the || so that it
    // still runs once dropped is true.
    for (int i = 0; i <= 16; ++i) {
        dropped = framer.append(chunk, collect) || dropped;
    }
    EXPECT_TRUE(dropped);
    EXPECT_EQ(framer.pendingBytes(), 0);
    // The rest of the dropped line is swallowed up to its line feed, and the line after it arrives
    // whole.
    framer.append("still the long line\n{\"next\":1}\n", collect);
    EXPECT_EQ(lines, QList<QByteArray> {"{\"next\":1}"});
}

} // namespace
} // namespace larkspire
