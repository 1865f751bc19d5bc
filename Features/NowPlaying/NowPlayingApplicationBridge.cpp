/*
 * Turns a playback source into one of three directly driven players and carries commands and
 * readings to it by that player's own road. The source's identifier is resolved anew for each
 * call; a source that matches none makes send() answer false and the readings answer none. Music's
 * commands become script text and its replies are lists read by position, while the other two
 * players go through the remote objects handed in. The reply callbacks made here hold the caller's
 * handler and the scheduler, not the bridge, so the scheduler must outlive a pending reply.
 */
#include "NowPlayingApplicationBridge.h"

#include "YouTubeMusicRemoteClient.h"

#include "Foundation/Scheduler.h"

#include <QLocale>
#include <QVariantList>

#include <cmath>

namespace larkspire {

std::optional<NowPlayingApplicationBridge::Application> NowPlayingApplicationBridge::application(
    const std::optional<NowPlayingPlaybackSource>& source)
{
    const std::optional<QString> identifier = source ? source->preferredBundleIdentifier() : std::nullopt;
    if (identifier == NowPlayingApplications::appleMusic) {
        return Application::appleMusic;
    }
    if (identifier == NowPlayingApplications::spotify) {
        return Application::spotify;
    }
    if (identifier == NowPlayingApplications::youtubeMusic) {
        return Application::youtubeMusic;
    }
    return std::nullopt;
}

namespace {

// The order of the reply's items is a contract with appleMusicState(), which reads them by index:
// adding or moving an item here means changing the indexes there. Repeat travels as a number: 1
// for off, 2 for one, 3 for all.
const QString musicStateScript = QStringLiteral(R"(tell application "Music"
    try
        set playerState to player state is playing
        set currentTrackName to name of current track
        set currentTrackArtist to artist of current track
        set currentTrackAlbum to album of current track
        set trackPosition to player position
        set trackDuration to duration of current track
        set shuffleState to shuffle enabled
        set repeatState to song repeat
        if repeatState is off then
            set repeatValue to 1
        else if repeatState is one then
            set repeatValue to 2
        else if repeatState is all then
            set repeatValue to 3
        end if
        return {playerState, currentTrackName, currentTrackArtist, currentTrackAlbum, trackPosition, trackDuration, shuffleState, repeatValue}
    on error
        return {false, "", "", "", 0, 0, false, 1}
    end try
end tell)");

const QString musicFavoriteScript = QStringLiteral(R"(tell application "Music"
    try
        return favorited of current track
    on error
        try
            return loved of current track
        on error
            return false
        end try
    end try
end tell)");

// QVariantList::value() gives an invalid variant past the end, so a missing item and one that is
// not text both become none instead of being converted to a string.
std::optional<QString> itemText(const QVariantList& items, qsizetype index)
{
    const QVariant item = items.value(index);
    return item.userType() == QMetaType::QString ? std::optional(item.toString()) : std::nullopt;
}

std::optional<double> itemNumber(const QVariantList& items, qsizetype index)
{
    bool ok = false;
    const double value = items.value(index).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

std::optional<QString> NowPlayingApplicationBridge::appleMusicCommandBody(const NowPlayingCommand& command)
{
    using Kind = NowPlayingCommand::Kind;
    switch (command.kind) {
    case Kind::seek: {
        // NaN, infinity and negative positions become 0.0, so none of them reaches the script
        // text.
        const double seconds = std::isfinite(command.seconds) && command.seconds > 0 ? command.seconds : 0.0;
        QString number = QString::number(seconds, 'g', QLocale::FloatingPointShortest);
        // The shortest form drops the fraction of a whole number, so 90 is written as 90 and
        // becomes 90.0 here; 12.5 has its point and stays as it is, as does a number in exponent
        // form.
        if (!number.contains(u'.') && !number.contains(u'e')) {
            number += u".0";
        }
        return QString(u"set player position to " + number);
    }
    case Kind::setFavorite: {
        const QString value = command.flag ? QStringLiteral("true") : QStringLiteral("false");
        // One arg() call fills both %1 marks, so the fallback sets the same value as the first
        // attempt.
        return QStringLiteral("try\n    set favorited of current track to %1\non error\n"
                              "    set loved of current track to %1\nend try")
            .arg(value);
    }
    case Kind::play:
        return QStringLiteral("play");
    case Kind::pause:
        return QStringLiteral("pause");
    // Shuffle, repeat, toggling and track changes have no statement here; send() then declines
    // them and they have to go another way.
    default:
        return std::nullopt;
    }
}

// A try block without an error branch swallows the error, so a command that Music refuses ends
// quietly instead of failing the script.
QString NowPlayingApplicationBridge::wrappedForMusic(const QString& body)
{
    return u"tell application \"Music\"\n    try\n        " + body + u"\n    end try\nend tell";
}

std::optional<NowPlayingApplicationPlaybackState> NowPlayingApplicationBridge::appleMusicState(
    const QVariant& reply, double now)
{
    const QVariantList items = reply.toList();
    // A reply that is no list converts to an empty one and is refused here too. The check also
    // keeps the at() calls below in range, as their highest index is 7.
    if (items.size() < 8) {
        return std::nullopt;
    }
    const qint64 repeat = items.at(7).toLongLong();
    return NowPlayingApplicationPlaybackState {NowPlayingApplications::appleMusic, items.at(0).toBool(),
        itemText(items, 1), itemText(items, 2), itemText(items, 3), itemNumber(items, 4), itemNumber(items, 5),
        items.at(6).isValid() ? std::optional(items.at(6).toBool()) : std::nullopt,
        repeat == 2       ? NowPlayingRepeatMode::one
            : repeat == 3 ? NowPlayingRepeatMode::all
                          : NowPlayingRepeatMode::off,
        now};
}

bool NowPlayingApplicationBridge::send(
    const NowPlayingCommand& command, const std::optional<NowPlayingPlaybackSource>& source)
{
    using Kind = NowPlayingCommand::Kind;
    const std::optional<Application> target = application(source);
    if (!target) {
        return false;
    }
    switch (*target) {
    case Application::appleMusic: {
        // Music is driven only by scripting; without it the command takes another road.
        const std::optional<QString> body = appleMusicCommandBody(command);
        // Both conditions are settled before anything is executed, so false means the command has
        // not been run and can be sent elsewhere without happening twice.
        if (!dependencies_.scripts.isAvailable() || !body) {
            return false;
        }
        dependencies_.scripts.execute(wrappedForMusic(*body), [](const NowPlayingAppleScriptRunner::Result&) { });
        return true;
    }
    case Application::spotify:
        return sendSpotify(command);
    case Application::youtubeMusic:
        if (!dependencies_.youtubeMusicPlayer.isRunning()) {
            return false;
        }
        if (command.kind == Kind::seek || command.kind == Kind::setFavorite || command.kind == Kind::play
            || command.kind == Kind::pause) {
            dependencies_.youtubeMusic.send(command);
            return true;
        }
        return false;
    }
    return false;
}

bool NowPlayingApplicationBridge::sendSpotify(const NowPlayingCommand& command)
{
    using Kind = NowPlayingCommand::Kind;
    PlayerApplicationRemote& spotify = dependencies_.spotify;
    switch (command.kind) {
    case Kind::play:
        return spotify.play();
    case Kind::pause:
        return spotify.pause();
    case Kind::seek:
        return spotify.seek(command.seconds);
    default:
        return false;
    }
}

NowPlayingApplicationPlaybackState NowPlayingApplicationBridge::spotifyState(
    const PlayerApplicationRemote::Reading& reading, double now)
{
    using Loop = PlayerApplicationRemote::Loop;
    const Loop loop = reading.loop.value_or(Loop::none);
    // An empty optional compares below any number, so an absent duration gives none, as does 0;
    // applyingApplicationPlaybackState() then keeps the snapshot's duration. A reading of 215
    // seconds passes unchanged.
    return {NowPlayingApplications::spotify, reading.isPlaying, reading.title, reading.artist, reading.album,
        reading.elapsedTime, reading.duration > 0 ? reading.duration : std::nullopt, reading.isShuffled,
        loop == Loop::track          ? NowPlayingRepeatMode::one
            : loop == Loop::playlist ? NowPlayingRepeatMode::all
                                     : NowPlayingRepeatMode::off,
        now};
}

void NowPlayingApplicationBridge::playbackState(
    const std::optional<NowPlayingPlaybackSource>& source, StateHandler done)
{
    const std::optional<Application> target = application(source);
    if (target == Application::appleMusic && dependencies_.scripts.isAvailable()) {
        dependencies_.scripts.execute(musicStateScript,
            [done, &scheduler = dependencies_.scheduler](const NowPlayingAppleScriptRunner::Result& result) {
                // The time is taken when the reply arrives, not when it was asked for, so
                // refreshedAt lies close to the position in the reply. A failed script gives none.
                done(result.succeeded ? appleMusicState(result.value, scheduler.now()) : std::nullopt);
            });
        return;
    }
    if (target == Application::spotify) {
        dependencies_.spotify.read([done, &scheduler = dependencies_.scheduler](
                                       const std::optional<PlayerApplicationRemote::Reading>& reading) {
            done(reading ? std::optional(spotifyState(*reading, scheduler.now())) : std::nullopt);
        });
        return;
    }
    if (target == Application::youtubeMusic) {
        dependencies_.youtubeMusic.playbackState(std::move(done));
        return;
    }
    // Reached for an unknown source and for Music without a script runner. The handler is called
    // before this method returns, so a caller must be ready for the answer at once.
    done(std::nullopt);
}

void NowPlayingApplicationBridge::favoriteState(
    const std::optional<NowPlayingPlaybackSource>& source, FavoriteHandler done)
{
    const std::optional<Application> target = application(source);
    if (target == Application::youtubeMusic) {
        dependencies_.youtubeMusic.favoriteState(std::move(done));
        return;
    }
    if (target == Application::appleMusic && dependencies_.scripts.isAvailable()) {
        dependencies_.scripts.execute(musicFavoriteScript, [done](const NowPlayingAppleScriptRunner::Result& result) {
            // A script that succeeds without a value gives none, which keeps an unknown favourite
            // apart from one that is not set.
            done(result.succeeded && result.value.isValid() ? std::optional(result.value.toBool()) : std::nullopt);
        });
        return;
    }
    // Spotify keeps no favourite the program can read.
    done(std::nullopt);
}

} // namespace larkspire
