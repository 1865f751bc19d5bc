#pragma once

// The module a Smart suggestion comes from. The raw value is its stored form
// (the local database records shown candidates under it) and the key of the
// priority engine's user preference weights.

#include <QHashFunctions>
#include <QString>

#include <array>
#include <optional>

namespace larkspire {

enum class ModuleID {
    clipboard,
    secretGuard,
    timer,
    reminders,
    battery,
    storage,
    revenue,
    traffic,
    aiUsage,
    weather,
    calendar,
};

inline constexpr std::array allModuleIDs {ModuleID::clipboard, ModuleID::secretGuard, ModuleID::timer,
    ModuleID::reminders, ModuleID::battery, ModuleID::storage, ModuleID::revenue, ModuleID::traffic, ModuleID::aiUsage,
    ModuleID::weather, ModuleID::calendar};

QString rawValue(ModuleID module);
// Exactly the eleven raw values, case-sensitive; anything else gives none.
std::optional<ModuleID> moduleIDFromRawValue(const QString& raw);

inline size_t qHash(ModuleID module, size_t seed = 0)
{
    return ::qHash(static_cast<int>(module), seed);
}

} // namespace larkspire
