#pragma once

// The screen functions: which screen is under the pointer, which displays are
// offered for the notch, which screen carries the notch (and the lock-screen
// windows) and how the notch screen measures.
//
//   NotchScreens screens(screenProvider, defaults);
//   std::optional<NotchScreenMetrics> metrics = screens.metrics(settings.screenSelectionPreferences());
//
// Every answer is computed from the provider's screens at the moment of the
// call. Screens without a display number or a display UUID are skipped by
// every list. A screen counts as having a camera housing exactly when both
// auxiliary top areas exist and leave a positive width between them.
//
// Started with the argument "-LarkspireSimulateNoNotch YES", every screen
// measures as having no camera housing (top inset 0, no notch size), so the
// notch is drawn in its pill form; the key stored as an ordinary setting has no
// effect. The flag is read once, on first use. It is the display catalog of the
// display settings. Main thread only.

#include "Core/Notch/NotchDisplayOption.h"
#include "Core/Notch/NotchScreenMetrics.h"
#include "Core/Notch/NotchScreenSelectionPreferences.h"
#include "Core/Settings/NotchDisplayCatalog.h"
#include "Platform/ScreenDescription.h"

#include <QList>

#include <optional>

namespace larkspire {

class ScreenProvider;
class UserDefaults;

class NotchScreens final : public NotchDisplayCatalog {
public:
    NotchScreens(const ScreenProvider& provider, const UserDefaults& defaults);

    // The first screen, in screen order, whose frame holds the pointer.
    std::optional<ScreenDescription> screenWithMouse() const;
    // Built-in, else the focused window's, else the pointer's, else the first screen.
    std::optional<ScreenDescription> preferredLockScreen() const;
    // The displays offered for the notch: main first, then built-in, then from
    // left to right, then from the lowest up, then by name; ties keep screen order.
    QList<NotchDisplayOption> availableNotchDisplays(std::optional<quint32> primaryDisplayID) const override;
    std::optional<NotchDisplayOption> preferredNotchDisplay(
        const NotchScreenSelectionPreferences& preferences) const override;
    // The primary display, the one with the panel.
    std::optional<quint32> primaryDisplayID() const override;
    std::optional<ScreenDescription> preferredNotchScreen(const NotchScreenSelectionPreferences& preferences) const;
    // The notch screen's geometry, or none when no screen qualifies.
    std::optional<NotchScreenMetrics> metrics(const NotchScreenSelectionPreferences& preferences) const;

    bool simulatesDisplayWithoutNotch() const;

private:
    QList<ScreenDescription> identifiedScreens() const;
    std::optional<quint32> chosenDisplayID(
        const QList<ScreenDescription>& screens, const NotchScreenSelectionPreferences& preferences) const;

    const ScreenProvider& provider_;
    const UserDefaults& defaults_;
    mutable std::optional<bool> simulatesNoNotch_;
};

} // namespace larkspire
