/*
 * Passes the store's login approval flag to the page and turns the store's notice into the changed
 * signal.
 */
#include "Features/GeneralSettings/SystemPageModel.h"

#include "Core/Settings/ApplicationSettingsStore.h"

namespace larkspire {

// The notice's own value is ignored, because the getter asks the store afresh.
SystemPageModel::SystemPageModel(ApplicationSettingsStore& settings, QObject* parent)
    : QObject(parent),
      settings_(settings),
      subscription_(settings.subscribeToLaunchAtLoginApprovalNeeded(this, [this](const bool&) { Q_EMIT changed(); }))
{
}

bool SystemPageModel::isLaunchAtLoginApprovalNeeded() const
{
    return settings_.isLaunchAtLoginApprovalNeeded();
}

} // namespace larkspire
