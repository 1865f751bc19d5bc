/*
 * Answers a lyrics lookup from the cache when its key is already held, and otherwise asks the
 * service and parses the JSON it returns. A snapshot without a key or a usable address ends before
 * the cache or the network is touched. Only lyrics that parsed to at least one line are cached, so
 * a track that had none is asked for again at its next lookup.
 */
#include "OvhLyricsProvider.h"

#include "LyricsLookupKey.h"
#include "LyricsTextParser.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace larkspire {

OvhLyricsProvider::OvhLyricsProvider(QUrl address, LyricsHttpClient& client)
    : address_(std::move(address)), client_(client)
{
}

std::optional<QUrl> OvhLyricsProvider::makeURL(const NowPlayingSnapshot& snapshot) const
{
    const QString artist = snapshot.artist.trimmed();
    const QString title = snapshot.title.trimmed();
    for (const QString& segment : {artist, title}) {
        if (segment.isEmpty() || segment == u"." || segment == u"..") {
            return std::nullopt;
        }
    }
    // A base ending in "/" would otherwise give "//v1" in the path.
    QString base = address_.toString(QUrl::FullyEncoded);
    if (base.endsWith(u'/')) {
        base.chop(1);
    }
    // toPercentEncoding() also encodes "/", so the artist "AC/DC" becomes "AC%2FDC" and stays one
    // segment. StrictMode then rejects a malformed address instead of repairing it.
    const QUrl url(base + u"/v1/" + QString::fromLatin1(QUrl::toPercentEncoding(artist)) + u'/'
            + QString::fromLatin1(QUrl::toPercentEncoding(title)),
        QUrl::StrictMode);
    return url.isValid() ? std::optional(url) : std::nullopt;
}

void OvhLyricsProvider::lyrics(const NowPlayingSnapshot& snapshot, Completion done)
{
    const std::optional<QString> key = LyricsLookupKey::of(snapshot);
    const std::optional<QUrl> url = key ? makeURL(snapshot) : std::nullopt;
    if (!url) {
        done({});
        return;
    }
    // A cached answer reaches `done` before lyrics() returns, whereas a fetched one comes through
    // the client's callback.
    if (std::optional<TrackLyrics> cached = cache_.take(*key)) {
        done({cached, false});
        return;
    }
    client_.get(*url, [this, key = *key, done](const LyricsHttpClient::Response& response) {
        if (!response.isAnswered) {
            done({std::nullopt, true});
            return;
        }
        const QJsonDocument document = QJsonDocument::fromJson(response.body);
        const QJsonValue text
            = document.isObject() ? document.object().value(QLatin1StringView("lyrics")) : QJsonValue();
        // A body that is not a JSON object leaves `text` null, so the isString() test covers it
        // too.
        if (response.status != 200 || !text.isString()) {
            done({});
            return;
        }
        QList<LyricLine> lines = LyricsTextParser::parsePlainLyrics(text.toString().trimmed());
        if (lines.isEmpty()) {
            done({});
            return;
        }
        TrackLyrics lyrics {key, std::move(lines), false};
        cache_.insert(key, lyrics);
        done({lyrics, false});
    });
}

} // namespace larkspire
