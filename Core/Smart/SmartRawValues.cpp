/*
 * Maps event kinds and hints to their raw names and back through tables indexed by the
 * enumerator's number. Each of these tables has to follow the declaration order of its enum, since
 * a name out of step would be written and read back as the wrong enumerator. Writing indexes the
 * table directly; reading searches it from the front.
 */
#include "Core/Smart/EventKind.h"
#include "Core/Smart/LocalHint.h"
#include "Core/Smart/ModuleID.h"

#include <iterator>

namespace larkspire {

namespace {

// The match is exact and case-sensitive, and unknown text gives none. N is deduced from the table,
// so a found index lies inside it.
template <typename Enum, std::size_t N> std::optional<Enum> lookUp(const char* const (&names)[N], const QString& raw)
{
    for (std::size_t index = 0; index < N; ++index) {
        if (raw == QLatin1StringView(names[index])) {
            return static_cast<Enum>(index);
        }
    }
    return std::nullopt;
}

const char* const moduleNames[] = {"clipboard", "secretGuard", "timer", "reminders", "battery", "storage", "revenue",
    "traffic", "aiUsage", "weather", "calendar"};
const char* const kindNames[] = {"observation", "suggestion", "alert", "milestone"};
const char* const hintNames[] = {"url", "email", "json", "uuid", "color", "filePath", "code", "plainText", "secret"};

} // namespace

QString rawValue(ModuleID module)
{
    return QLatin1StringView(moduleNames[static_cast<int>(module)]);
}

std::optional<ModuleID> moduleIDFromRawValue(const QString& raw)
{
    return lookUp<ModuleID>(moduleNames, raw);
}

QString rawValue(EventKind kind)
{
    return QLatin1StringView(kindNames[static_cast<int>(kind)]);
}

std::optional<EventKind> eventKindFromRawValue(const QString& raw)
{
    return lookUp<EventKind>(kindNames, raw);
}

QString rawValue(LocalHint hint)
{
    return QLatin1StringView(hintNames[static_cast<int>(hint)]);
}

std::optional<LocalHint> localHintFromRawValue(const QString& raw)
{
    return lookUp<LocalHint>(hintNames, raw);
}

} // namespace larkspire
