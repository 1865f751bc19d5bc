#pragma once

// Screen capture as the program assembles it: the one settings store of
// screen recordings and screenshots, with its reset.

#include "Core/FeatureServices/FeatureModule.h"

#include <memory>

namespace larkspire {

class ScreenRecordingSettingsStore;
class UserDefaults;

class ScreenRecordingFeatureModule final : public FeatureModule {
public:
    ScreenRecordingFeatureModule();
    ~ScreenRecordingFeatureModule() override;

    QString name() const override { return QStringLiteral("ScreenRecording"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.ScreenRecording"); }

    void declareConstruction(FeatureConstruction& construction) override;

    // The store, made on the first call (a construction step of the screenshot
    // side may run before this feature's own).
    ScreenRecordingSettingsStore& settings(UserDefaults& defaults);
    // Absent before any construction step asked for it.
    ScreenRecordingSettingsStore* settings() const { return settings_.get(); }

private:
    std::unique_ptr<ScreenRecordingSettingsStore> settings_;
};

} // namespace larkspire
