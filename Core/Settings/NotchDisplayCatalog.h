#pragma once

// What the display settings ask of the screen code: the displays offered for
// the notch and the one that given preferences pick. The screen functions of
// the shell implement it over the screen provider; tests give a fake.

#include "Core/Notch/NotchDisplayOption.h"
#include "Core/Notch/NotchScreenSelectionPreferences.h"

#include <QList>

#include <optional>

namespace larkspire {

class NotchDisplayCatalog {
public:
    virtual ~NotchDisplayCatalog() = default;

    // The main display's identifier.
    virtual std::optional<quint32> primaryDisplayID() const = 0;
    virtual QList<NotchDisplayOption> availableNotchDisplays(std::optional<quint32> primaryDisplayID) const = 0;
    virtual std::optional<NotchDisplayOption> preferredNotchDisplay(
        const NotchScreenSelectionPreferences& preferences) const
        = 0;
};

} // namespace larkspire
