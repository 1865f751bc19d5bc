#pragma once

// One connected display offered to the screen chooser.

#include <QString>

namespace larkspire {

struct NotchScreenSelectionCandidate {
    quint32 displayID = 0;
    // Persistent identity of the display, upper-case.
    QString displayUUID;
    bool isBuiltIn = false;

    bool operator==(const NotchScreenSelectionCandidate&) const = default;
};

} // namespace larkspire
