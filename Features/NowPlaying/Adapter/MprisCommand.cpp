#include "MprisCommand.h"

#include "MprisValues.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace larkspire::adapter {

namespace {

const QString commandMprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString commandPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

QDBusMessage playerCall(const MprisPlayer& player, const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage message
        = QDBusMessage::createMethodCall(player.busName, commandMprisPath, commandPlayerInterface, method);
    message.setArguments(arguments);
    return message;
}

QDBusMessage setProperty(const MprisPlayer& player, const QString& property, const QVariant& value)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        player.busName, commandMprisPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    message.setArguments({commandPlayerInterface, property, QVariant::fromValue(QDBusVariant(value))});
    return message;
}

std::optional<qint64> wholeNumber(const QString& word)
{
    bool ok = false;
    const qint64 value = word.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

bool MprisCommand::isCommand(const QStringList& words)
{
    static const QStringList verbs {
        QStringLiteral("send"), QStringLiteral("seek"), QStringLiteral("shuffle"), QStringLiteral("repeat")};
    return words.size() == 2 && verbs.contains(words.first()) && wholeNumber(words.at(1));
}

std::optional<QDBusMessage> MprisCommand::message(const QStringList& words, const MprisPlayer& player)
{
    if (!isCommand(words)) {
        return std::nullopt;
    }
    const QString& verb = words.first();
    const qint64 value = *wholeNumber(words.at(1));
    if (verb == u"send") {
        static const QStringList methods {QStringLiteral("Play"), QStringLiteral("Pause"), QStringLiteral("PlayPause"),
            QString(), QStringLiteral("Next"), QStringLiteral("Previous")};
        if (value < 0 || value >= methods.size() || methods.at(value).isEmpty()) {
            return std::nullopt;
        }
        return playerCall(player, methods.at(value));
    }
    if (verb == u"seek") {
        const QVariantMap metadata = MprisValues::map(player.properties.value(QStringLiteral("Metadata")));
        const QString track = MprisValues::plain(metadata.value(QStringLiteral("mpris:trackid"))).toString();
        if (value < 0 || !QDBusObjectPath(track).path().startsWith(u'/')) {
            return std::nullopt;
        }
        return playerCall(player, QStringLiteral("SetPosition"),
            {QVariant::fromValue(QDBusObjectPath(track)), QVariant::fromValue(qlonglong(value))});
    }
    if (verb == u"shuffle" && (value == 1 || value == 3)) {
        return setProperty(player, QStringLiteral("Shuffle"), value == 3);
    }
    if (verb == u"repeat" && value >= 1 && value <= 3) {
        static const QStringList loops {QStringLiteral("None"), QStringLiteral("Track"), QStringLiteral("Playlist")};
        return setProperty(player, QStringLiteral("LoopStatus"), loops.at(value - 1));
    }
    return std::nullopt;
}

void MprisCommand::run(const QStringList& words, MprisPlayerDirectory& directory)
{
    QObject::connect(&directory, &MprisPlayerDirectory::ready, &directory, [words, &directory] {
        const MprisPlayer* player = directory.nowPlaying();
        const std::optional<QDBusMessage> call = player ? message(words, *player) : std::nullopt;
        if (!call) {
            QCoreApplication::exit(1);
            return;
        }
        auto* watcher = new QDBusPendingCallWatcher(
            directory.bus().asyncCall(*call, MprisPlayerDirectory::callTimeoutMs), &directory);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &directory,
            [watcher] { QCoreApplication::exit(watcher->isError() ? 1 : 0); });
    });
    directory.start();
}

} // namespace larkspire::adapter
