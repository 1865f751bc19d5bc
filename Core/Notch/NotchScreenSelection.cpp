/*
 * Picks the notch's display from the connected candidates according to the location preference.
 * Each location first looks for its own match; main, pointer and, with auto-switch on, specific
 * then fall back to the primary display and after that to the first candidate. The result is a
 * candidate's identifier or none.
 */
#include "Core/Notch/NotchScreenSelection.h"

#include <algorithm>

namespace larkspire {

namespace {

// An absent identifier matches nothing, so callers can pass an optional straight in.
bool hasCandidate(const QList<NotchScreenSelectionCandidate>& candidates, std::optional<quint32> displayID)
{
    return displayID && std::any_of(candidates.begin(), candidates.end(), [&](const auto& candidate) {
        return candidate.displayID == *displayID;
    });
}

// The primary display counts only if it is a candidate: with candidates 1 and 2 and primary 5 the
// answer is 1. An empty list gives none.
std::optional<quint32> primaryOrFirst(
    const QList<NotchScreenSelectionCandidate>& candidates, std::optional<quint32> primaryDisplayID)
{
    if (hasCandidate(candidates, primaryDisplayID)) {
        return primaryDisplayID;
    }
    if (!candidates.isEmpty()) {
        return candidates.first().displayID;
    }
    return std::nullopt;
}

} // namespace

std::optional<quint32> NotchScreenSelection::preferredDisplayID(const NotchScreenSelectionPreferences& preferences,
    const QList<NotchScreenSelectionCandidate>& candidates, std::optional<quint32> primaryDisplayID,
    std::optional<quint32> pointerDisplayID)
{
    switch (preferences.displayLocation) {
    case NotchDisplayLocation::builtIn:
        for (const auto& candidate : candidates) {
            if (candidate.isBuiltIn) {
                return candidate.displayID;
            }
        }
        return std::nullopt; // no fallback to another display
    case NotchDisplayLocation::main:
        return primaryOrFirst(candidates, primaryDisplayID);
    case NotchDisplayLocation::pointer:
        if (hasCandidate(candidates, pointerDisplayID)) {
            return pointerDisplayID;
        }
        return primaryOrFirst(candidates, primaryDisplayID);
    case NotchDisplayLocation::specific:
        if (preferences.preferredDisplayUUID) {
            // Candidates carry upper-case identities and the comparison is exact, so the stored
            // string is raised to match.
            const QString wanted = preferences.preferredDisplayUUID->toUpper();
            for (const auto& candidate : candidates) {
                if (candidate.displayUUID == wanted) {
                    return candidate.displayID;
                }
            }
        }
        // Reached when no identity is stored or its display is not connected; with auto-switch off
        // the notch then has no display.
        if (!preferences.isAutoSwitchEnabled) {
            return std::nullopt;
        }
        return primaryOrFirst(candidates, primaryDisplayID);
    }
    return std::nullopt;
}

} // namespace larkspire
