#pragma once

// The camera mirror as the program assembles it: the home page with its
// camera model (made when the pager first builds the page, and kept, so that a
// quick return finds the camera still running) and its way to have the home
// pages shown on it anew, and the Camera settings sub-page with the mirror and
// large-preview switches of the home pages, whose reset puts the camera
// mirror's switches back.

#include "Core/FeatureServices/FeatureModule.h"
#include "Platform/CameraCapture.h"

#include <functional>
#include <memory>

namespace larkspire {

class CameraHomeActivity;
class CameraViewModel;
class HomePageSettingsStore;

struct CameraPlatform {
    std::unique_ptr<CameraCaptures> captures;
    std::unique_ptr<CameraAccess> access;
};

// Called once, with whether the program runs under UI tests.
using CameraPlatformFactory = std::function<CameraPlatform(bool isRunningUITests)>;

class CameraFeatureModule final : public FeatureModule {
public:
    explicit CameraFeatureModule(CameraPlatformFactory makePlatform);
    ~CameraFeatureModule() override;

    static const SettingsViewModel::ResetGroup resetGroup;

    QString name() const override { return QStringLiteral("Camera"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Camera"); }
    QList<FeatureSettingsPage> settingsSubPages() const override;
    std::optional<FeatureHomePage> homePage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // The page's model, made on first use.
    CameraViewModel& viewModel() const;

private:
    CameraPlatformFactory makePlatform_;
    CameraPlatform platform_;
    HomePageSettingsStore* homePageSettings_ = nullptr;
    mutable std::unique_ptr<CameraViewModel> viewModel_;
    std::unique_ptr<CameraHomeActivity> homeActivity_;
};

} // namespace larkspire
