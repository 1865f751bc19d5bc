#pragma once

// A player's repeat setting, with the raw values of the players' codes.

#include <optional>

namespace larkspire {

enum class NowPlayingRepeatMode { off = 1, one = 2, all = 3 };

// 1, 2 and 3 make a mode; every other number none.
inline std::optional<NowPlayingRepeatMode> repeatModeFromRaw(long long raw)
{
    if (raw >= 1 && raw <= 3) {
        return static_cast<NowPlayingRepeatMode>(raw);
    }
    return std::nullopt;
}

} // namespace larkspire
