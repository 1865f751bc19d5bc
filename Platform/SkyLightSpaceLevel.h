#pragma once

// The window spaces overlay windows are delegated to, each with its absolute level.

#include <QtGlobal>

#include <array>
#include <optional>

namespace larkspire {

enum class SkyLightSpaceLevel : qint32 {
    notchSurface = 2147483647,
    lockScreenOverlay = 400,
    lockScreenNotchOverlay = 401,
};

inline constexpr std::array<SkyLightSpaceLevel, 3> allSkyLightSpaceLevels {SkyLightSpaceLevel::notchSurface,
    SkyLightSpaceLevel::lockScreenOverlay, SkyLightSpaceLevel::lockScreenNotchOverlay};

inline std::optional<SkyLightSpaceLevel> skyLightSpaceLevelFromRawValue(qint32 raw)
{
    for (const SkyLightSpaceLevel level : allSkyLightSpaceLevels) {
        if (static_cast<qint32>(level) == raw) {
            return level;
        }
    }
    return std::nullopt;
}

} // namespace larkspire
