#pragma once

// The notifications feature. So far it holds the notification settings' alert
// time-outs, which the Smart candidates' display limits read.

#include "Core/FeatureServices/FeatureModule.h"

#include <memory>

namespace larkspire {

class NotificationsSettingsStore;

class NotificationsFeatureModule final : public FeatureModule {
public:
    NotificationsFeatureModule();
    ~NotificationsFeatureModule() override;

    QString name() const override { return QStringLiteral("Notifications"); }
    void declareConstruction(FeatureConstruction& construction) override;

    // Absent before the construction ran.
    NotificationsSettingsStore* settings() const { return settings_.get(); }

private:
    std::unique_ptr<NotificationsSettingsStore> settings_;
};

} // namespace larkspire
