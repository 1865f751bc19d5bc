#pragma once

// The rule that picks the display carrying the notch from the connected ones.

#include "Core/Notch/NotchScreenSelectionCandidate.h"
#include "Core/Notch/NotchScreenSelectionPreferences.h"

#include <QList>

#include <optional>

namespace larkspire {

class NotchScreenSelection {
public:
    NotchScreenSelection() = delete;

    // The identifier of the display that should carry the notch, or none.
    // Candidates are examined in the order given.
    static std::optional<quint32> preferredDisplayID(const NotchScreenSelectionPreferences& preferences,
        const QList<NotchScreenSelectionCandidate>& candidates, std::optional<quint32> primaryDisplayID,
        std::optional<quint32> pointerDisplayID);
};

} // namespace larkspire
