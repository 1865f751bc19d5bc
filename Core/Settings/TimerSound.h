/*
 * Lists the timer sounds and pairs each with the string that is stored for it. The pairing is what
 * lets StoredSettingValue treat the enumeration as a setting: writing turns the case into its
 * string, and reading accepts only a string that names a case. For another stored value the
 * setting returns its fallback.
 */
#pragma once

// The sound a finished timer plays; names, files and playback belong to the timers.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

// The numeric values are not stored, so cases can be reordered or inserted without changing what a
// saved choice means. Resetting the timer group selects radar.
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

// Each case needs a row here, and the compiler does not notice a missing one. Changing a string
// leaves choices stored under the old one unrecognised.
template <> struct RawValueCases<TimerSound> {
    // The element type and the count are deduced from the rows, so a new row needs no size change.
    static constexpr std::array cases {
        RawValueCase {TimerSound::radar, u"radar"},
        RawValueCase {TimerSound::alarm, u"alarm"},
        RawValueCase {TimerSound::apex, u"apex"},
        RawValueCase {TimerSound::beacon, u"beacon"},
        RawValueCase {TimerSound::bulletin, u"bulletin"},
        RawValueCase {TimerSound::byTheSeaside, u"byTheSeaside"},
        RawValueCase {TimerSound::chimes, u"chimes"},
        RawValueCase {TimerSound::circuit, u"circuit"},
        RawValueCase {TimerSound::constellation, u"constellation"},
        RawValueCase {TimerSound::cosmic, u"cosmic"},
        RawValueCase {TimerSound::crystals, u"crystals"},
        RawValueCase {TimerSound::hillside, u"hillside"},
        RawValueCase {TimerSound::illuminate, u"illuminate"},
        RawValueCase {TimerSound::nightOwl, u"nightOwl"},
        RawValueCase {TimerSound::opening, u"opening"},
        RawValueCase {TimerSound::playtime, u"playtime"},
        RawValueCase {TimerSound::presto, u"presto"},
        RawValueCase {TimerSound::radiate, u"radiate"},
        RawValueCase {TimerSound::reflection, u"reflection"},
        RawValueCase {TimerSound::ripples, u"ripples"},
        RawValueCase {TimerSound::sencha, u"sencha"},
        RawValueCase {TimerSound::signal, u"signal"},
        RawValueCase {TimerSound::silk, u"silk"},
        RawValueCase {TimerSound::slowRise, u"slowRise"},
        RawValueCase {TimerSound::stargaze, u"stargaze"},
        RawValueCase {TimerSound::summit, u"summit"},
        RawValueCase {TimerSound::twinkle, u"twinkle"},
        RawValueCase {TimerSound::uplift, u"uplift"},
        RawValueCase {TimerSound::waves, u"waves"},
        RawValueCase {TimerSound::marimba, u"marimba"},
        RawValueCase {TimerSound::ping, u"ping"},
    };
};

} // namespace larkspire
