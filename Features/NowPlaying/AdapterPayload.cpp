/*
 * Parses one JSON line into a typed message and derives from its payload the values the snapshot
 * needs. AdapterStreamMessage::decode checks the outer object, then hands the payload to
 * decodePayload, which runs each key through a PayloadReader. The derived values (length,
 * position, source, refresh key) are worked out anew on each call from the optional fields, so
 * nothing has to be kept in step.
 */
#include "AdapterPayload.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace larkspire {

namespace {

// Reads one typed key; false when it is present with another type.
class PayloadReader {
public:
    explicit PayloadReader(const QJsonObject& object) : object_(object) { }

    bool isValid() const { return isValid_; }

    // A missing or null key leaves the field empty and the reader valid. A wrong type clears
    // isValid_, which nothing sets again, so one bad key is remembered however many good ones
    // follow.
    void read(const char* key, std::optional<QString>& field)
    {
        const QJsonValue value = present(key);
        if (value.isString()) {
            field = value.toString();
        } else if (!value.isUndefined()) {
            isValid_ = false;
        }
    }
    void read(const char* key, std::optional<bool>& field)
    {
        const QJsonValue value = present(key);
        if (value.isBool()) {
            field = value.toBool();
        } else if (!value.isUndefined()) {
            isValid_ = false;
        }
    }
    void read(const char* key, std::optional<double>& field)
    {
        const QJsonValue value = present(key);
        if (value.isDouble()) {
            field = value.toDouble();
        } else if (!value.isUndefined()) {
            isValid_ = false;
        }
    }
    void read(const char* key, std::optional<qint64>& field)
    {
        const QJsonValue value = present(key);
        const double number = value.toDouble();
        // A whole number within the 64-bit range (2^63 itself is out).
        if (value.isDouble() && std::trunc(number) == number && std::fabs(number) < 9.2233720368547758e18) {
            field = value.toInteger();
        } else if (!value.isUndefined()) {
            isValid_ = false;
        }
    }

private:
    // The key's value; Undefined when it is missing or null.
    QJsonValue present(const char* key) const
    {
        const QJsonValue value = object_.value(QLatin1StringView(key));
        return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
    }

    // A reference, so the object has to outlive the reader.
    const QJsonObject& object_;
    bool isValid_ = true;
};

std::optional<AdapterPayload> decodePayload(const QJsonObject& object)
{
    AdapterPayload payload;
    PayloadReader reader(object);
    reader.read("processIdentifier", payload.processIdentifier);
    reader.read("bundleIdentifier", payload.bundleIdentifier);
    reader.read("parentApplicationBundleIdentifier", payload.parentApplicationBundleIdentifier);
    reader.read("playing", payload.playing);
    reader.read("title", payload.title);
    reader.read("artist", payload.artist);
    reader.read("album", payload.album);
    reader.read("duration", payload.duration);
    reader.read("durationMicros", payload.durationMicros);
    reader.read("elapsedTime", payload.elapsedTime);
    reader.read("elapsedTimeMicros", payload.elapsedTimeMicros);
    reader.read("elapsedTimeNow", payload.elapsedTimeNow);
    reader.read("elapsedTimeNowMicros", payload.elapsedTimeNowMicros);
    reader.read("playbackRate", payload.playbackRate);
    reader.read("shuffleMode", payload.shuffleMode);
    reader.read("repeatMode", payload.repeatMode);
    std::optional<QString> artwork;
    reader.read("artworkData", artwork);
    if (artwork) {
        // An empty string still sets the field, to empty bytes, and isActive counts that as
        // artwork.
        payload.artworkData = QByteArray::fromBase64(artwork->trimmed().toLatin1());
    }
    reader.read("mprisBusName", payload.mprisBusName);
    reader.read("applicationName", payload.applicationName);
    // Reading does not stop at a bad key, so one check after the last read covers them all.
    if (!reader.isValid()) {
        return std::nullopt;
    }
    return payload;
}

bool hasText(const std::optional<QString>& text)
{
    return text && !text->trimmed().isEmpty();
}

} // namespace

double AdapterPayload::length() const
{
    // Presence decides, not the value: a "duration" of 0 wins over a "durationMicros" of 2500000,
    // which alone would give 2.5.
    if (duration) {
        return *duration;
    }
    return durationMicros ? double(*durationMicros) / 1e6 : 0.0;
}

double AdapterPayload::position() const
{
    if (elapsedTime) {
        return *elapsedTime;
    }
    if (elapsedTimeMicros) {
        return double(*elapsedTimeMicros) / 1e6;
    }
    if (elapsedTimeNow) {
        return *elapsedTimeNow;
    }
    return elapsedTimeNowMicros ? double(*elapsedTimeNowMicros) / 1e6 : 0.0;
}

bool AdapterPayload::isActive() const
{
    return hasText(title) || hasText(artist) || hasText(album) || artworkData.has_value() || length() > 0
        || position() > 0;
}

std::optional<NowPlayingPlaybackSource> AdapterPayload::source() const
{
    // Filled by position, so the order here has to follow the order of the struct's members.
    NowPlayingPlaybackSource source {
        bundleIdentifier, parentApplicationBundleIdentifier, processIdentifier, mprisBusName, applicationName};
    // Either one is enough: a preferred identifier without a process id, or a process id of 1 or
    // more without an identifier. A process id of 0 and no identifier gives none.
    if (!source.preferredBundleIdentifier() && (!processIdentifier || *processIdentifier < 1)) {
        return std::nullopt;
    }
    return source;
}

// AdapterSnapshotBuilder compares this with the last snapshot's key to decide whether the
// favourite carries over. A text that is present but empty still adds a part: identifier "a",
// title " T ", no artist and an empty album give "a|T|".
QString AdapterPayload::playbackFavoriteRefreshKey() const
{
    QStringList parts;
    if (const auto built = source()) {
        if (const auto identifier = built->preferredBundleIdentifier()) {
            parts.append(*identifier);
        }
    }
    for (const std::optional<QString>& text : {title, artist, album}) {
        if (text) {
            parts.append(text->trimmed());
        }
    }
    return parts.join(u'|');
}

std::optional<AdapterStreamMessage> AdapterStreamMessage::decode(QByteArrayView line)
{
    QJsonParseError error {};
    // fromRawData wraps the bytes without copying them, so they have to stay in place until the
    // parse is done.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(line.data(), line.size()), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    AdapterStreamMessage message;
    const QJsonValue type = object.value(QLatin1StringView("type"));
    if (!type.isUndefined() && !type.isNull()) {
        if (!type.isString()) {
            return std::nullopt;
        }
        // Another type is not an error: the message comes back with isData false, and its payload
        // is still decoded and checked.
        message.isData = type.toString() == u"data";
    }
    const QJsonValue payload = object.value(QLatin1StringView("payload"));
    if (payload.isObject()) {
        message.payload = decodePayload(payload.toObject());
        // An empty payload in a message means that nothing plays, so one that failed to decode
        // must reject the whole line instead of passing for that.
        if (!message.payload) {
            return std::nullopt;
        }
    } else if (!payload.isUndefined() && !payload.isNull()) {
        return std::nullopt;
    }
    return message;
}

} // namespace larkspire
