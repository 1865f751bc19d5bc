#pragma once

// The sound a finished timer plays; names, files and playback belong to the timers.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class TimerSound {
    radar,
    alarm,
    apex,
    beacon,
    bulletin,
    byTheSeaside,
    chimes,
    circuit,
    constellation,
    cosmic,
    crystals,
    hillside,
    illuminate,
    nightOwl,
    opening,
    playtime,
    presto,
    radiate,
    reflection,
    ripples,
    sencha,
    signal,
    silk,
    slowRise,
    stargaze,
    summit,
    twinkle,
    uplift,
    waves,
    marimba,
    ping
};

template <> struct StringEnumeration<TimerSound> : StringEnumerationCases<TimerSound, 31> {
    static constexpr Table cases {{{TimerSound::radar, "radar"}, {TimerSound::alarm, "alarm"},
        {TimerSound::apex, "apex"}, {TimerSound::beacon, "beacon"}, {TimerSound::bulletin, "bulletin"},
        {TimerSound::byTheSeaside, "byTheSeaside"}, {TimerSound::chimes, "chimes"}, {TimerSound::circuit, "circuit"},
        {TimerSound::constellation, "constellation"}, {TimerSound::cosmic, "cosmic"},
        {TimerSound::crystals, "crystals"}, {TimerSound::hillside, "hillside"}, {TimerSound::illuminate, "illuminate"},
        {TimerSound::nightOwl, "nightOwl"}, {TimerSound::opening, "opening"}, {TimerSound::playtime, "playtime"},
        {TimerSound::presto, "presto"}, {TimerSound::radiate, "radiate"}, {TimerSound::reflection, "reflection"},
        {TimerSound::ripples, "ripples"}, {TimerSound::sencha, "sencha"}, {TimerSound::signal, "signal"},
        {TimerSound::silk, "silk"}, {TimerSound::slowRise, "slowRise"}, {TimerSound::stargaze, "stargaze"},
        {TimerSound::summit, "summit"}, {TimerSound::twinkle, "twinkle"}, {TimerSound::uplift, "uplift"},
        {TimerSound::waves, "waves"}, {TimerSound::marimba, "marimba"}, {TimerSound::ping, "ping"}}};
};

} // namespace larkspire
