/*
 * Builds the models behind the settings window in the order they depend on each other, then offers
 * the root one to QML.
 */
#include "App/Settings/SettingsWindowModels.h"

#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

SettingsWindowModels::SettingsWindowModels(Dependencies dependencies)
    : notchSettings_(dependencies.settings.application(), dependencies.displays, dependencies.screens),
      permissions_(std::move(dependencies.permissions))
{
    // Made in the body, once both models it is given exist; declared last, it is also destroyed
    // before them.
    root_ = std::make_unique<SettingsRootViewModel>(SettingsRootViewModel::Dependencies {
        .settings = dependencies.settings,
        .deepLinks = dependencies.deepLinks,
        .notifications = dependencies.notifications,
        .permissions = permissions_,
        .routing = SettingsPageRouting(dependencies.featurePages, {&notchSettings_, &permissions_}),
        .saveWrites = std::move(dependencies.saveWrites),
    });
}

QVariantMap SettingsWindowModels::rootProperties()
{
    // A bare pointer: this object keeps the ownership and has to outlive the view using it.
    return {{QStringLiteral("viewModel"), QVariant::fromValue(root_.get())}};
}

} // namespace larkspire
