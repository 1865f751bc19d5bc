#pragma once

// The displays the settings offer for the notch, answered by the screen
// functions over the connected screens.

#include "Core/Settings/NotchDisplayCatalog.h"

namespace larkspire {

class NotchScreens;
class ScreenProvider;

class ScreenDisplayCatalog final : public NotchDisplayCatalog {
public:
    ScreenDisplayCatalog(const ScreenProvider& provider, const NotchScreens& screens);

    std::optional<quint32> primaryDisplayID() const override;
    QList<NotchDisplayOption> availableNotchDisplays(std::optional<quint32> primaryDisplayID) const override;
    std::optional<NotchDisplayOption> preferredNotchDisplay(
        const NotchScreenSelectionPreferences& preferences) const override;

private:
    const ScreenProvider& provider_;
    const NotchScreens& screens_;
};

} // namespace larkspire
