/*
 * Derives what the players show, the current position and the lookup keys from one snapshot's
 * stored values. The methods that change state return a copy and leave this snapshot as it was.
 * Those that change the timing also move refreshedAt, because elapsedTime only has meaning
 * together with it; the times passed in must therefore come from the same clock.
 */
#include "NowPlayingSnapshot.h"

#include "LyricsLookupKey.h"

#include <algorithm>

namespace larkspire {

QString NowPlayingSnapshot::repeatModeName() const
{
    switch (repeatMode) {
    case NowPlayingRepeatMode::one:
        return QStringLiteral("one");
    case NowPlayingRepeatMode::all:
        return QStringLiteral("all");
    case NowPlayingRepeatMode::off:
        break;
    }
    // A value outside the enum also ends here, so the text is always one of the three names.
    return QStringLiteral("off");
}

namespace {

std::optional<QString> snapshotPlayerName(const std::optional<NowPlayingPlaybackSource>& source)
{
    // Trimming serves only the blank test; the name is returned with its spaces.
    if (!source || !source->applicationName || source->applicationName->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return source->applicationName;
}

} // namespace

QString NowPlayingSnapshot::displayTitle() const
{
    if (!title.trimmed().isEmpty()) {
        return title;
    }
    return snapshotPlayerName(playbackSource).value_or(QStringLiteral("Unknown Track"));
}

QString NowPlayingSnapshot::displayArtist() const
{
    if (!artist.trimmed().isEmpty()) {
        return artist;
    }
    // The player's name already stands in the title line.
    return title.trimmed().isEmpty() && snapshotPlayerName(playbackSource) ? QString()
                                                                           : QStringLiteral("Unknown Artist");
}

QString NowPlayingSnapshot::preferredBundleIdentifierText() const
{
    return playbackSource ? playbackSource->preferredBundleIdentifier().value_or(QString()) : QString();
}

bool NowPlayingSnapshot::hasVisibleMetadata() const
{
    return !title.trimmed().isEmpty() || !artist.trimmed().isEmpty() || !album.trimmed().isEmpty()
        || (artworkData && !artworkData->isEmpty()) || duration > 0;
}

double NowPlayingSnapshot::elapsedTimeAt(double time) const
{
    double value = std::max(0.0, elapsedTime);
    if (playbackRate > playingThreshold) {
        // With elapsedTime 30, rate 1.5 and refreshedAt 100, a time of 110 gives 30 + 1.5 * 10 =
        // 45. A time before refreshedAt moves the position back, hence the second clamp at 0.
        value = std::max(0.0, value + playbackRate * (time - refreshedAt));
    }
    // A duration of 0 sets no upper limit; a duration of 40 would cut the 45 above to 40.
    if (duration > 0) {
        value = std::min(value, duration);
    }
    return value;
}

NowPlayingSnapshot NowPlayingSnapshot::settingFavorite(bool value) const
{
    NowPlayingSnapshot copy = *this;
    copy.isFavorite = value;
    return copy;
}

std::optional<QString> NowPlayingSnapshot::favoriteTrackKey() const
{
    const QString key = title.trimmed() + u'|' + artist.trimmed() + u'|' + album.trimmed();
    // Two characters are just the separators, so all three texts were blank; a title "A" alone
    // gives "A||" and is kept.
    if (key.size() == 2) {
        return std::nullopt;
    }
    return key;
}

QString NowPlayingSnapshot::applicationPlaybackRefreshKey() const
{
    QStringList parts;
    if (playbackSource) {
        if (const auto identifier = playbackSource->preferredBundleIdentifier()) {
            parts.append(*identifier);
        }
    }
    // Blank texts keep their places, so a source without metadata still gives a key such as
    // "com.spotify.client|||".
    parts << title.trimmed() << artist.trimmed() << album.trimmed();
    return parts.join(u'|');
}

NowPlayingSnapshot NowPlayingSnapshot::togglingPlaybackState(double now) const
{
    // Resuming always uses rate 1, so a player at 1.5 that is toggled twice ends at 1.
    return settingPlaybackRate(isPlaying() ? 0.0 : 1.0, now);
}

NowPlayingSnapshot NowPlayingSnapshot::settingPlaybackRate(double rate, double now) const
{
    NowPlayingSnapshot copy = *this;
    // The position is worked out with the old rate up to now, before the new rate applies. Pausing
    // at 110 a track that stood at 30 at time 100 with rate 1 stores 40; without this step it
    // would jump back to 30.
    copy.elapsedTime = elapsedTimeAt(now);
    copy.playbackRate = rate;
    copy.refreshedAt = now;
    return copy;
}

NowPlayingSnapshot NowPlayingSnapshot::settingElapsedTime(double seconds, double now) const
{
    NowPlayingSnapshot copy = *this;
    // The rate is kept, so a playing track runs on from the new position.
    copy.elapsedTime = std::max(0.0, seconds);
    if (duration > 0) {
        copy.elapsedTime = std::min(copy.elapsedTime, duration);
    }
    copy.refreshedAt = now;
    return copy;
}

bool NowPlayingSnapshot::operator==(const NowPlayingSnapshot& other) const
{
    // Positions are compared exactly, so two readings of the same track with different elapsedTime
    // values are unequal.
    return title == other.title && artist == other.artist && album == other.album && duration == other.duration
        && elapsedTime == other.elapsedTime && playbackRate == other.playbackRate
        && isSameArtwork(artworkData, other.artworkData) && playbackSource == other.playbackSource
        && isShuffled == other.isShuffled && repeatMode == other.repeatMode && isFavorite == other.isFavorite
        && supportsFavorite == other.supportsFavorite;
}

bool NowPlayingSnapshot::isSameArtwork(const std::optional<QByteArray>& a, const std::optional<QByteArray>& b)
{
    // The sizes must match too, since arrays can start at the same address and differ in length.
    // Anything else is compared by content below, where no artwork and an empty array count as
    // different.
    if (a && b && a->size() == b->size() && a->constData() == b->constData()) {
        return true;
    }
    return a == b;
}

QString NowPlayingSnapshot::lyricsLookupKeyText() const
{
    return LyricsLookupKey::of(*this).value_or(QString());
}

} // namespace larkspire
