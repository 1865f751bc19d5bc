/*
 * Turns one player record into a compact JSON message on a single line. Values of the player pass
 * through the typed readers of MprisValues, and a key is inserted only when its value is usable,
 * so a reader of the stream must take a missing key as unknown. The name for people and the
 * application identifier are worked out separately, each with its own fallback. The one state kept
 * between calls is a cache of desktop entry names, which has no lock, so the calls belong on one
 * thread.
 */
#include "AdapterPayloadWriter.h"

#include "MprisValues.h"

#include "Foundation/BoundedFileReader.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace larkspire::adapter::AdapterPayloadWriter {

namespace {

QVariantMap metadataOf(const MprisPlayer& player)
{
    return MprisValues::map(player.properties.value(QStringLiteral("Metadata")));
}

// A list becomes one text, so the artists "A" and "B" give "A, B". An empty list still inserts the
// key, with an empty text; a value that is neither text nor a list of texts inserts nothing.
void putText(QJsonObject& payload, const QString& key, const QVariant& value)
{
    if (const auto texts = MprisValues::strings(value)) {
        payload.insert(key, texts->join(QStringLiteral(", ")));
    }
}

// The Name of the [Desktop Entry] group of `<id>.desktop`; empty when none is found.
QString desktopEntryName(const QString& id)
{
    // The id becomes part of a file name, so a slash or a leading dot is refused: "../x" gives no
    // name.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    if (!safe.match(id).hasMatch()) {
        return {};
    }
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id + u".desktop"_s);
    const BoundedFileReader::Result file = BoundedFileReader::readStart(path, 64 * 1024);
    if (path.isEmpty() || !file.isRead()) {
        return {};
    }
    bool inEntry = false;
    for (const QByteArray& raw : file.contents.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            // Another group, such as a desktop action, has a Name of its own, so every group
            // header sets the flag anew. A translated key such as "Name[de]=" does not match the
            // test below, which leaves the untranslated name.
            inEntry = line == "[Desktop Entry]";
        } else if (inEntry && line.startsWith("Name=")) {
            return QString::fromUtf8(line.mid(5)).trimmed();
        }
    }
    return {};
}

} // namespace

QString applicationName(const MprisPlayer& player)
{
    const QString identity = player.identity.trimmed();
    if (!identity.isEmpty()) {
        return identity;
    }
    // The stream runs for long and entries seldom change: each is read once.
    static QHash<QString, QString> names;
    // With the suffix cut, "mpv.desktop" and "mpv" share one cache key and one file lookup.
    QString entry = player.desktopEntry.trimmed();
    if (entry.endsWith(u".desktop")) {
        entry.chop(8);
    }
    if (entry.isEmpty()) {
        return {};
    }
    const auto known = names.constFind(entry);
    // A failed lookup is cached too, as an empty name, so it is not repeated for each line. An
    // entry installed later is not seen until the process starts again.
    return known != names.constEnd() ? *known : *names.insert(entry, desktopEntryName(entry));
}

std::optional<QString> applicationIdentifier(const QString& desktopEntry, const QString& busName)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9._-]+$"));
    QString identifier = desktopEntry.trimmed();
    if (identifier.endsWith(u".desktop")) {
        identifier.chop(8);
    }
    if (identifier.isEmpty()) {
        identifier = busName.mid(qsizetype(QStringLiteral("org.mpris.MediaPlayer2.").size()));
        static const QRegularExpression instance(QStringLiteral("\\.instance[_0-9]*$"));
        // The pattern is tied to the end and takes only digits and underscores after "instance",
        // so several running copies of one program get the same identifier.
        identifier.remove(instance);
    }
    if (identifier == u"spotify") {
        return QStringLiteral("com.spotify.client");
    }
    if (identifier == u"youtube-music") {
        return QStringLiteral("com.github.th-ch.youtube-music");
    }
    // The pattern needs at least one character, so an empty remainder gives none as well.
    if (!safe.match(identifier).hasMatch()) {
        return std::nullopt;
    }
    return identifier;
}

QString artworkUrl(const MprisPlayer& player)
{
    return MprisValues::string(metadataOf(player).value(QStringLiteral("mpris:artUrl")));
}

QByteArray line(const MprisPlayer* player, const std::optional<QByteArray>& artwork)
{
    QJsonObject message {{QStringLiteral("type"), QStringLiteral("data")}};
    if (player) {
        const QVariantMap metadata = metadataOf(*player);
        const QVariantMap& properties = player->properties;
        QJsonObject payload;
        // Zero means that the process number has not been read, so the key is left out.
        if (player->processIdentifier > 0) {
            payload.insert(QStringLiteral("processIdentifier"), player->processIdentifier);
        }
        payload.insert(QStringLiteral("mprisBusName"), player->busName);
        if (const QString name = applicationName(*player); !name.isEmpty()) {
            payload.insert(QStringLiteral("applicationName"), name);
        }
        if (const auto identifier = applicationIdentifier(player->desktopEntry, player->busName)) {
            payload.insert(QStringLiteral("bundleIdentifier"), *identifier);
        }
        if (const auto status = properties.value(QStringLiteral("PlaybackStatus"));
            status.userType() == QMetaType::QString) {
            // "Paused" and "Stopped" both give false; a missing status leaves the key out.
            payload.insert(QStringLiteral("playing"), status.toString() == u"Playing");
        }
        putText(payload, QStringLiteral("title"), metadata.value(QStringLiteral("xesam:title")));
        putText(payload, QStringLiteral("artist"), metadata.value(QStringLiteral("xesam:artist")));
        putText(payload, QStringLiteral("album"), metadata.value(QStringLiteral("xesam:album")));
        if (const auto length = MprisValues::integer(metadata.value(QStringLiteral("mpris:length")));
            length && *length >= 0) {
            payload.insert(QStringLiteral("durationMicros"), *length);
        }
        if (player->positionMicros >= 0) {
            payload.insert(QStringLiteral("elapsedTimeMicros"), player->positionMicros);
        }
        // JSON has no form for infinity or NaN, so such a rate is dropped.
        if (const auto rate = MprisValues::number(properties.value(QStringLiteral("Rate")));
            rate && std::isfinite(*rate)) {
            payload.insert(QStringLiteral("playbackRate"), *rate);
        }
        if (const auto shuffle = MprisValues::boolean(properties.value(QStringLiteral("Shuffle")))) {
            // The numbers are those the command mode takes for "shuffle" and "repeat", so a
            // reported mode can be sent back unchanged.
            payload.insert(QStringLiteral("shuffleMode"), *shuffle ? 3 : 1);
        }
        const QString loop = MprisValues::string(properties.value(QStringLiteral("LoopStatus")));
        if (loop == u"None" || loop == u"Track" || loop == u"Playlist") {
            payload.insert(QStringLiteral("repeatMode"), loop == u"Track" ? 2 : loop == u"Playlist" ? 3 : 1);
        }
        if (artwork) {
            payload.insert(QStringLiteral("artworkData"), QString::fromLatin1(artwork->toBase64()));
        }
        message.insert(QStringLiteral("payload"), payload);
    }
    // Compact output escapes line feeds inside texts, so the one added here is the only one and
    // marks the end of the message.
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace larkspire::adapter::AdapterPayloadWriter
