#pragma once

// Escalation class of a Smart suggestion: critical candidates pre-empt all
// others and cool down sooner.

#include <optional>

namespace larkspire {

enum class OverrideClass {
    low = 0,
    medium = 1,
    high = 2,
    critical = 3,
};

inline int rawValue(OverrideClass overrideClass)
{
    return static_cast<int>(overrideClass);
}

inline std::optional<OverrideClass> overrideClassFromRawValue(int raw)
{
    if (raw < 0 || raw > 3) {
        return std::nullopt;
    }
    return static_cast<OverrideClass>(raw);
}

} // namespace larkspire
