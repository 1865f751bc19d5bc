/*
 * Checks how a song becomes a lookup key, which line of timed lyrics is active, and how lyrics
 * text is split into lines. All of it works on values, with no server or event loop.
 */
#include "Features/NowPlaying/LyricsLookupKey.h"
#include "Features/NowPlaying/LyricsTextParser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

TEST(LyricsLookupKey, foldsTextsAndCannotCollide)
{
    NowPlayingSnapshot song;
    song.title = QStringLiteral(" Se\u00f1or \u2019Blue\u2019");
    song.artist = QStringLiteral("NOVA");
    song.duration = 211.5;
    // Trimmed, lower-cased, freed of accents and curly quotes, with an empty album between the
    // bars and 211.5 rounded to 212.
    EXPECT_EQ(LyricsLookupKey::of(song), u"senor 'blue'|nova||212"_s);
    NowPlayingSnapshot left;
    left.title = QStringLiteral("A|B");
    left.artist = QStringLiteral("C");
    NowPlayingSnapshot right;
    right.title = QStringLiteral("A");
    right.artist = QStringLiteral("B|C");
    // Joined without care, both songs would give a|b|c.
    EXPECT_NE(LyricsLookupKey::of(left), LyricsLookupKey::of(right));
    right.artist = QStringLiteral("  ");
    EXPECT_FALSE(LyricsLookupKey::of(right));
}

TEST(TrackLyrics, theActiveLineLightsEarly)
{
    const TrackLyrics lyrics {u"k"_s, {{0, 10, u"a"_s}, {1, 20, u"b"_s}, {2, 30, u"c"_s}}, true};
    EXPECT_EQ(lyrics.activeLineIndex(19.0), 0);
    // The line that starts at 20 is already active at 19.9, though not at 19.0.
    EXPECT_EQ(lyrics.activeLineIndex(19.9), 1);
    EXPECT_EQ(lyrics.activeLineIndex(100), 2);
    EXPECT_EQ(lyrics.activeLineIndex(5), 0);
    EXPECT_EQ((TrackLyrics {u"k"_s, {{0, std::nullopt, u"a"_s}}, false}.activeLineIndex(5)), std::nullopt);
}

TEST(LyricsTextParser, readsTheLrcLinesItKnows)
{
    const QList<LyricLine> lines = LyricsTextParser::parseSyncedLyrics(QStringLiteral(
        "[ar:Nova]\n[00:12.34][01:15.5]Hello\r\n[1:02]Text\n[01:02.1234]No\n[100:00.00]No\n[00:75.00]Late\n"
        "[00:10.00]\n[00:10.00]   \nWord [00:05.00]after\n[00:05.00]second"));
    QList<std::pair<double, QString>> found;
    for (const LyricLine& line : lines) {
        found.append({*line.startTime, line.text});
    }
    // Two stamps before one text give two lines. Four fraction digits or three minute digits are
    // refused, yet 75 seconds pass. Blank lines vanish, equal times keep their order in the text,
    // and ids count the sorted result.
    const QList<std::pair<double, QString>> expected {
        {5, u"after"_s}, {5, u"second"_s}, {12.34, u"Hello"_s}, {62, u"Text"_s}, {75, u"Late"_s}, {75.5, u"Hello"_s}};
    ASSERT_EQ(found.size(), expected.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].first, expected[i].first, 1e-9);
        EXPECT_EQ(found[i].second, expected[i].second);
        EXPECT_EQ(lines[i].id, i);
    }
    EXPECT_EQ(LyricsTextParser::parsePlainLyrics(u"a\n\n b \n"_s).size(), 2);
    EXPECT_TRUE(LyricsTextParser::parseSyncedLyrics(std::nullopt).isEmpty());
}

} // namespace
} // namespace larkspire
