#pragma once

// The module a Smart suggestion comes from. The raw value is its stored form,
// under which the local database records shown candidates, and the key of the
// priority engine's user preference weights. The standard modules are named
// here; a feature with a module of its own declares it from its folder.

#include "Core/FeatureServices/OpenIdentity.h"

#include <QList>

namespace larkspire {

class ModuleID : public OpenIdentity<ModuleID> {
public:
    using OpenIdentity::OpenIdentity;

    static const ModuleID clipboard;
    static const ModuleID secretGuard;
    static const ModuleID timer;
    static const ModuleID reminders;
    static const ModuleID battery;
    static const ModuleID storage;
    static const ModuleID revenue;
    static const ModuleID traffic;
    static const ModuleID aiUsage;
    static const ModuleID weather;
    static const ModuleID calendar;

    // The standard modules in their order.
    static const QList<ModuleID>& standardModules();
};

inline const ModuleID ModuleID::clipboard {QStringLiteral("clipboard")};
inline const ModuleID ModuleID::secretGuard {QStringLiteral("secretGuard")};
inline const ModuleID ModuleID::timer {QStringLiteral("timer")};
inline const ModuleID ModuleID::reminders {QStringLiteral("reminders")};
inline const ModuleID ModuleID::battery {QStringLiteral("battery")};
inline const ModuleID ModuleID::storage {QStringLiteral("storage")};
inline const ModuleID ModuleID::revenue {QStringLiteral("revenue")};
inline const ModuleID ModuleID::traffic {QStringLiteral("traffic")};
inline const ModuleID ModuleID::aiUsage {QStringLiteral("aiUsage")};
inline const ModuleID ModuleID::weather {QStringLiteral("weather")};
inline const ModuleID ModuleID::calendar {QStringLiteral("calendar")};

inline const QList<ModuleID>& ModuleID::standardModules()
{
    static const QList<ModuleID> modules {
        clipboard, secretGuard, timer, reminders, battery, storage, revenue, traffic, aiUsage, weather, calendar};
    return modules;
}

} // namespace larkspire
