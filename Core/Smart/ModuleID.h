#pragma once

// The module a Smart suggestion comes from. The raw value (the case name) is
// its stored form, under which the local database records shown candidates,
// and the key of the priority engine's user preference weights.

#include "Core/Notch/RawValueEnum.h"

#include <QHashFunctions>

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

template <> struct RawValueCases<ModuleID> {
    static constexpr std::array cases {
        RawValueCase {ModuleID::clipboard, u"clipboard"},
        RawValueCase {ModuleID::secretGuard, u"secretGuard"},
        RawValueCase {ModuleID::timer, u"timer"},
        RawValueCase {ModuleID::reminders, u"reminders"},
        RawValueCase {ModuleID::battery, u"battery"},
        RawValueCase {ModuleID::storage, u"storage"},
        RawValueCase {ModuleID::revenue, u"revenue"},
        RawValueCase {ModuleID::traffic, u"traffic"},
        RawValueCase {ModuleID::aiUsage, u"aiUsage"},
        RawValueCase {ModuleID::weather, u"weather"},
        RawValueCase {ModuleID::calendar, u"calendar"},
    };
};

inline size_t qHash(ModuleID module, size_t seed = 0)
{
    return ::qHash(static_cast<int>(module), seed);
}

} // namespace larkspire
