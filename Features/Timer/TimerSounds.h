#pragma once

// The alert sounds' names and files. A sound's file is looked for where the
// other system keeps it ("System/Library/Sounds" and the ToneLibrary
// ringtones, under `root`); where there is none, the named sound it falls back
// to ("Ping" for `ping`, "Glass" for the others) is the desktop sound theme's
// ("bell" and "alarm-clock-elapsed").

#include "Core/Settings/TimerSound.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace larkspire {

struct TimerSounds {
    // "By The Seaside".
    static QString displayName(TimerSound sound);
    // "By The Seaside.m4r", "Ping.aiff".
    static QString fileName(TimerSound sound);
    // The sound's own file, when it exists under `root`.
    static std::optional<QString> fileURL(TimerSound sound, const QString& root = QStringLiteral("/"));
    // "Ping" or "Glass".
    static QString fallbackSoundName(TimerSound sound);
    // The sound theme's file of the fallback sound; empty when the theme has none.
    static QString fallbackSoundFile(TimerSound sound);
    // Every sound in the settings menu's order.
    static QList<TimerSound> allCases();
};

} // namespace larkspire
