/*
 * Finds lyrics for a track by asking the service in stages and turning one record into lines.
 * lyrics() answers from the cache when it can and otherwise sends the exact lookup. A 404 or a
 * record without usable lines leads on to search(), which calls itself with the next attempt until
 * lines are found or the attempts run out. The second value handed to the completion is true for a
 * failed request or an unreadable answer. The client's callbacks hold `this`, so the provider must
 * stay alive while a request is open.
 */
#include "LRCLIBLyricsProvider.h"

#include "LyricsLookupKey.h"
#include "LyricsTextParser.h"
#include "OptionalJsonField.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace larkspire {

namespace {

// An absent text, an empty one and one of blanks alone all count as no text.
bool lrclibHasText(const std::optional<QString>& text)
{
    return text && !text->trimmed().isEmpty();
}

} // namespace

std::optional<LRCLIBLyricsProvider::Response> LRCLIBLyricsProvider::Response::decode(const QJsonObject& object)
{
    Response response;
    std::optional<double> id;
    // The id has no place in the result; reading it only makes a record with a mistyped id fail
    // like the other keys. The chain stops at the first key that fails.
    if (!readOptionalJsonField(object, QLatin1StringView("id"), id)
        || !readOptionalJsonField(object, QLatin1StringView("trackName"), response.trackName)
        || !readOptionalJsonField(object, QLatin1StringView("artistName"), response.artistName)
        || !readOptionalJsonField(object, QLatin1StringView("albumName"), response.albumName)
        || !readOptionalJsonField(object, QLatin1StringView("duration"), response.duration)
        || !readOptionalJsonField(object, QLatin1StringView("instrumental"), response.instrumental)
        || !readOptionalJsonField(object, QLatin1StringView("plainLyrics"), response.plainLyrics)
        || !readOptionalJsonField(object, QLatin1StringView("syncedLyrics"), response.syncedLyrics)) {
        return std::nullopt;
    }
    return response;
}

LRCLIBLyricsProvider::LRCLIBLyricsProvider(QUrl address, LyricsHttpClient& client)
    : address_(std::move(address)), client_(client)
{
}

QUrlQuery LRCLIBLyricsProvider::queryItems(const NowPlayingSnapshot& snapshot, bool includeAlbum, bool includeDuration)
{
    QUrlQuery query;
    // Encoding the value first keeps its characters from being taken for query syntax: "A&B+C"
    // goes out as "A%26B%2BC" and stays one value.
    const auto add = [&query](const char* name, const QString& value) {
        query.addQueryItem(QString::fromLatin1(name), QString::fromUtf8(QUrl::toPercentEncoding(value)));
    };
    add("track_name", snapshot.title.trimmed());
    add("artist_name", snapshot.artist.trimmed());
    if (includeAlbum && !snapshot.album.trimmed().isEmpty()) {
        add("album_name", snapshot.album.trimmed());
    }
    // An unknown length of 0 is left out rather than sent as a real one.
    if (includeDuration && snapshot.duration > 0) {
        add("duration", QString::number(LyricsLookupKey::wholeSeconds(snapshot.duration)));
    }
    return query;
}

QUrl LRCLIBLyricsProvider::endpoint(const QString& name, const QUrlQuery& query) const
{
    QUrl url = address_;
    // A slash at the end of the base path is cut so that it is not doubled: "/base/" and "/base"
    // both give "/base/api/get". The path is taken in encoded form, so escapes already in the
    // setting survive.
    url.setPath(
        url.path(QUrl::FullyEncoded).chopped(url.path().endsWith(u'/') ? 1 : 0) + u"/api/" + name, QUrl::TolerantMode);
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

// Adds up points for what agrees; nothing is subtracted. A record with the same title and artist,
// timed lyrics and a length 4 seconds off gets 120 + 90 + 20 + 12 = 242. The highest possible
// score is 289.
int LRCLIBLyricsProvider::matchScore(const Response& response, const NowPlayingSnapshot& snapshot)
{
    using LyricsLookupKey::normalized;
    int score = 0;
    if (normalized(response.trackName.value_or(QString())) == normalized(snapshot.title)) {
        score += 120;
    }
    if (normalized(response.artistName.value_or(QString())) == normalized(snapshot.artist)) {
        score += 90;
    }
    const QString album = normalized(snapshot.album);
    // Without the test for an empty album, a track and a record that both lack one would earn the
    // points.
    if (!album.isEmpty() && album == normalized(response.albumName.value_or(QString()))) {
        score += 35;
    }
    if (lrclibHasText(response.syncedLyrics)) {
        score += 20;
    }
    if (response.duration) {
        const qint64 difference = std::llabs(
            LyricsLookupKey::wholeSeconds(*response.duration) - LyricsLookupKey::wholeSeconds(snapshot.duration));
        // Both lengths are rounded before they are compared: 180.6 and 178.4 become 181 and 178, a
        // difference of 3, which gives 12 points and not 24. From 7 seconds on there are none.
        score += difference < 3 ? 24 : difference < 7 ? 12 : 0;
    }
    return score;
}

std::optional<LRCLIBLyricsProvider::Response> LRCLIBLyricsProvider::bestResponse(
    const QList<Response>& responses, const NowPlayingSnapshot& snapshot)
{
    std::optional<Response> best;
    int bestScore = 0;
    for (const Response& response : responses) {
        // A record that offers neither text nor the instrumental mark is passed over, however well
        // its names match. An absent mark compares as not true.
        if (!(response.instrumental == true || lrclibHasText(response.syncedLyrics)
                || lrclibHasText(response.plainLyrics))) {
            continue;
        }
        const int score = matchScore(response, snapshot);
        // The first usable record is taken even with a score of 0, so there is no minimum. Later
        // ones must score strictly higher, so the service's order decides between equals.
        if (!best || score > bestScore) {
            best = response;
            bestScore = score;
        }
    }
    return best;
}

std::optional<TrackLyrics> LRCLIBLyricsProvider::makeTrackLyrics(const Response& response, const QString& trackKey)
{
    // The instrumental mark wins over any text in the record and becomes a single untimed line.
    // The last value of the result is true only for timed lines.
    if (response.instrumental == true) {
        return TrackLyrics {trackKey, {{0, std::nullopt, QStringLiteral("Instrumental")}}, false};
    }
    // Emptiness is judged after parsing: a synced text without a single valid time tag gives no
    // lines, and the plain text gets its turn.
    if (QList<LyricLine> synced = LyricsTextParser::parseSyncedLyrics(response.syncedLyrics); !synced.isEmpty()) {
        return TrackLyrics {trackKey, std::move(synced), true};
    }
    if (QList<LyricLine> plain = LyricsTextParser::parsePlainLyrics(response.plainLyrics); !plain.isEmpty()) {
        return TrackLyrics {trackKey, std::move(plain), false};
    }
    return std::nullopt;
}

void LRCLIBLyricsProvider::store(const QString& key, const std::optional<TrackLyrics>& lyrics)
{
    // A miss is stored as well, so that a track known to have no lyrics costs no further requests.
    cache_.insert(key, {lyrics ? Outcome::found : Outcome::missing, lyrics});
}

void LRCLIBLyricsProvider::lyrics(const NowPlayingSnapshot& snapshot, Completion done)
{
    const std::optional<QString> key = LyricsLookupKey::of(snapshot);
    if (!key) {
        done({});
        return;
    }
    // A stored miss has empty lyrics and is passed on as a success without lyrics, not as a
    // failure.
    if (const std::optional<Entry> cached = cache_.take(*key)) {
        done({cached->lyrics, false});
        return;
    }
    client_.get(endpoint(QStringLiteral("get"), queryItems(snapshot, true, true)),
        [this, snapshot, key = *key, done](const LyricsHttpClient::Response& response) {
            // This must come before the general status check, which would report a 404 as a
            // failure and never reach the search.
            if (response.isAnswered && response.status == 404) {
                search(snapshot, key, 0, done);
                return;
            }
            if (!response.isAnswered || response.status < 200 || response.status > 299) {
                done({std::nullopt, true});
                return;
            }
            const QJsonDocument document = QJsonDocument::fromJson(response.body);
            const std::optional<Response> record
                = document.isObject() ? Response::decode(document.object()) : std::nullopt;
            if (!record) {
                done({std::nullopt, true});
                return;
            }
            if (std::optional<TrackLyrics> found = makeTrackLyrics(*record, key)) {
                store(key, found);
                done({found, false});
                return;
            }
            // The record was readable but gave no lines, for instance because both texts are null;
            // a search may still find another one.
            search(snapshot, key, 0, done);
        });
}

// Each attempt asks more loosely: 0 sends title, artist and duration, 1 drops the duration, 2
// sends artist and title as free text. The album is never sent, but it still counts in the score.
void LRCLIBLyricsProvider::search(const NowPlayingSnapshot& snapshot, const QString& key, int attempt, Completion done)
{
    // Failures return before the next attempt, so this point is reached only when all three
    // searches were answered without usable lyrics. That makes it right to store a miss.
    if (attempt >= 3) {
        store(key, std::nullopt);
        done({});
        return;
    }
    QUrlQuery query;
    if (attempt == 2) {
        QStringList words;
        for (const QString& text : {snapshot.artist.trimmed(), snapshot.title.trimmed()}) {
            if (!text.isEmpty()) {
                words.append(text);
            }
        }
        query.addQueryItem(QStringLiteral("q"), QString::fromUtf8(QUrl::toPercentEncoding(words.join(u' '))));
    } else {
        query = queryItems(snapshot, false, attempt == 0);
    }
    client_.get(endpoint(QStringLiteral("search"), query),
        [this, snapshot, key, attempt, done](const LyricsHttpClient::Response& response) {
            if (!response.isAnswered || response.status < 200 || response.status > 299) {
                done({std::nullopt, true});
                return;
            }
            const QJsonDocument document = QJsonDocument::fromJson(response.body);
            if (!document.isArray()) {
                done({std::nullopt, true});
                return;
            }
            QList<Response> records;
            for (const QJsonValue& value : document.array()) {
                const std::optional<Response> record
                    = value.isObject() ? Response::decode(value.toObject()) : std::nullopt;
                // One undecodable record fails the whole answer, and nothing is stored.
                if (!record) {
                    done({std::nullopt, true});
                    return;
                }
                records.append(*record);
            }
            // Only the best record is tried. If it gives no lines, the next attempt follows and
            // the other records of this answer are not looked at.
            if (const std::optional<Response> best = bestResponse(records, snapshot)) {
                if (std::optional<TrackLyrics> found = makeTrackLyrics(*best, key)) {
                    store(key, found);
                    done({found, false});
                    return;
                }
            }
            search(snapshot, key, attempt + 1, done);
        });
}

} // namespace larkspire
