#pragma once

// The home pages: the pager of the active home pages that fills the idle
// expanded notch ("home.active"), its page indicator beside the notch, the
// in-notch customise mode ("home.customize") and the two settings pages (the
// Home Page section and its Pages sub-page). Each page's view comes from the
// feature that owns it (FeatureModule::homePage()); the settings live in the
// settings view model's home page store.

#include "Core/FeatureServices/FeatureModule.h"

#include <memory>

namespace larkspire {

class HomePageSettingsActions;
class HomePagePageIndicator;
class HomePagePager;
class NotchHomePageEventsHandler;
class SettingsViewModel;

class HomePageFeatureModule final : public FeatureModule {
public:
    HomePageFeatureModule();
    ~HomePageFeatureModule() override;

    QString name() const override { return QStringLiteral("HomePage"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.HomePage"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;
    QList<FeatureSettingsPage> settingsSubPages() const override;
    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction and the wiring built; null before they ran.
    HomePagePager* pager() const { return pager_.get(); }
    HomePagePageIndicator* indicator() const { return indicator_.get(); }
    NotchHomePageEventsHandler* handler() const { return handler_.get(); }

private:
    QVariantMap pageProperties() const;

    SettingsViewModel* settings_ = nullptr;
    std::unique_ptr<HomePageSettingsActions> actions_;
    std::unique_ptr<HomePagePager> pager_;
    std::unique_ptr<HomePagePageIndicator> indicator_;
    std::unique_ptr<NotchHomePageEventsHandler> handler_;
};

} // namespace larkspire
