/*
 * Chooses a symbol and a tint for a Focus kind, from the user's configuration for a custom mode
 * and from the built-in table otherwise. The configuration is looked up by the manager's current
 * name and identifier on each call, so the answer for a custom kind can change while the argument
 * stays the same.
 */
#include "FocusModeLook.h"

#include "DoNotDisturbManager.h"
#include "FocusMetadataReader.h"
#include "SystemColorNames.h"

namespace larkspire {

FocusModeLook::FocusModeLook(const DoNotDisturbManager& manager, FocusMetadataReader& modeConfigurations)
    : manager_(manager), modeConfigurations_(modeConfigurations)
{
}

QString FocusModeLook::icon(FocusModeType mode) const
{
    if (mode == FocusModeType::custom) {
        const auto configuration = modeConfigurations_.modeConfiguration(
            manager_.currentFocusModeName(), manager_.currentFocusModeIdentifier());
        // A configuration may be found and still name no symbol; that case also falls through to
        // the built-in one.
        if (configuration && configuration->symbolImageName) {
            return *configuration->symbolImageName;
        }
    }
    return FocusModes::builtInIcon(mode);
}

QColor FocusModeLook::tint(FocusModeType mode) const
{
    if (mode == FocusModeType::custom) {
        const auto configuration = modeConfigurations_.modeConfiguration(
            manager_.currentFocusModeName(), manager_.currentFocusModeIdentifier());
        if (configuration && configuration->tintColorName) {
            return SystemColorNames::color(*configuration->tintColorName);
        }
    }
    return FocusModes::builtInTint(mode);
}

} // namespace larkspire
