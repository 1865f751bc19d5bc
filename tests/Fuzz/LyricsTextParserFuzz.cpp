// Lyrics texts: timed lines come out numbered in time order with a time tag
// each, plain lines have no blank one, and splitting into lines loses only the
// line breaks.

#include "Features/NowPlaying/LyricsTextParser.h"
#include "Features/NowPlaying/TrackLyrics.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

namespace {

void fuzzCheckNumbered(const QList<larkspire::LyricLine>& lines)
{
    for (qsizetype index = 0; index < lines.size(); ++index) {
        LARKSPIRE_FUZZ_CHECK(lines[index].id == index);
        LARKSPIRE_FUZZ_CHECK(!lines[index].text.trimmed().isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace Parser = larkspire::LyricsTextParser;
    const QString text = larkspire::fuzzText(data, size);

    const QStringList split = Parser::splitLines(text);
    qsizetype kept = 0;
    for (const QString& line : split) {
        kept += line.size();
    }
    LARKSPIRE_FUZZ_CHECK(kept + split.size() - 1 == text.size());

    const QList<larkspire::LyricLine> synced = Parser::parseSyncedLyrics(text);
    fuzzCheckNumbered(synced);
    LARKSPIRE_FUZZ_CHECK(synced.size() <= text.count(u'['));
    for (qsizetype index = 0; index < synced.size(); ++index) {
        LARKSPIRE_FUZZ_CHECK(synced[index].startTime.has_value() && *synced[index].startTime >= 0);
        LARKSPIRE_FUZZ_CHECK(index == 0 || *synced[index - 1].startTime <= *synced[index].startTime);
    }

    const QList<larkspire::LyricLine> plain = Parser::parsePlainLyrics(text);
    fuzzCheckNumbered(plain);
    LARKSPIRE_FUZZ_CHECK(plain.size() <= split.size());
    return 0;
}
