/*
 * Maps each TimerSound to its title, its file and its fallback. One table supplies both the titles
 * and the menu order, and the ringtone file names are built from the titles. A lookup tests paths
 * under the given root and returns nothing when no file is there, which leaves the caller to ask
 * for the sound theme's file.
 */
#include "TimerSounds.h"

#include "Shared/Sounds/SoundThemePlayer.h"

#include <QDir>
#include <QFileInfo>

namespace larkspire {

namespace {

struct TimerSoundName {
    TimerSound sound;
    const char* displayName;
};

// The row order is the order of allCases(). A sound without a row would be missing from the menu
// and have an empty title, which makes its file name just ".m4r".
constexpr TimerSoundName timerSoundNames[] = {
    {TimerSound::radar, "Radar"},
    {TimerSound::alarm, "Alarm"},
    {TimerSound::apex, "Apex"},
    {TimerSound::beacon, "Beacon"},
    {TimerSound::bulletin, "Bulletin"},
    {TimerSound::byTheSeaside, "By The Seaside"},
    {TimerSound::chimes, "Chimes"},
    {TimerSound::circuit, "Circuit"},
    {TimerSound::constellation, "Constellation"},
    {TimerSound::cosmic, "Cosmic"},
    {TimerSound::crystals, "Crystals"},
    {TimerSound::hillside, "Hillside"},
    {TimerSound::illuminate, "Illuminate"},
    {TimerSound::nightOwl, "Night Owl"},
    {TimerSound::opening, "Opening"},
    {TimerSound::playtime, "Playtime"},
    {TimerSound::presto, "Presto"},
    {TimerSound::radiate, "Radiate"},
    {TimerSound::reflection, "Reflection"},
    {TimerSound::ripples, "Ripples"},
    {TimerSound::sencha, "Sencha"},
    {TimerSound::signal, "Signal"},
    {TimerSound::silk, "Silk"},
    {TimerSound::slowRise, "Slow Rise"},
    {TimerSound::stargaze, "Stargaze"},
    {TimerSound::summit, "Summit"},
    {TimerSound::twinkle, "Twinkle"},
    {TimerSound::uplift, "Uplift"},
    {TimerSound::waves, "Waves"},
    {TimerSound::marimba, "Marimba"},
    {TimerSound::ping, "Ping"},
};

std::optional<QString> timerSoundExisting(const QString& root, const QString& path)
{
    // With root "/" the join gives "//System/...", which cleanPath reduces to "/System/...".
    const QString full = QDir::cleanPath(root + u'/' + path);
    if (QFileInfo::exists(full)) {
        return full;
    }
    return std::nullopt;
}

} // namespace

QString TimerSounds::displayName(TimerSound sound)
{
    for (const TimerSoundName& entry : timerSoundNames) {
        if (entry.sound == sound) {
            return QString::fromLatin1(entry.displayName);
        }
    }
    return {};
}

QString TimerSounds::fileName(TimerSound sound)
{
    if (sound == TimerSound::ping) {
        return QStringLiteral("Ping.aiff");
    }
    // The title doubles as the file name, so rewording a title in the table also changes which
    // file is looked for.
    return displayName(sound) + QStringLiteral(".m4r");
}

std::optional<QString> TimerSounds::fileURL(TimerSound sound, const QString& root)
{
    if (sound == TimerSound::ping) {
        // Ping.aiff wins over Glass.aiff when both exist. If neither does, the search goes on
        // below among the ringtones, still under the name "Ping.aiff".
        for (const char* name : {"Ping.aiff", "Glass.aiff"}) {
            if (auto found = timerSoundExisting(root, QStringLiteral("System/Library/Sounds/") + QLatin1String(name))) {
                return found;
            }
        }
    }
    return timerSoundExisting(root,
        QStringLiteral("System/Library/PrivateFrameworks/ToneLibrary.framework/Versions/A/Resources/Ringtones/")
            + fileName(sound));
}

QString TimerSounds::fallbackSoundName(TimerSound sound)
{
    return sound == TimerSound::ping ? QStringLiteral("Ping") : QStringLiteral("Glass");
}

QString TimerSounds::fallbackSoundFile(TimerSound sound)
{
    // Keep this choice in step with fallbackSoundName(): "bell" goes with "Ping",
    // "alarm-clock-elapsed" with "Glass".
    return SoundThemePlayer::findSoundFile(
        {sound == TimerSound::ping ? QStringLiteral("bell") : QStringLiteral("alarm-clock-elapsed")});
}

QList<TimerSound> TimerSounds::allCases()
{
    QList<TimerSound> all;
    for (const TimerSoundName& entry : timerSoundNames) {
        all.append(entry.sound);
    }
    return all;
}

} // namespace larkspire
