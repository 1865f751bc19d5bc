#pragma once

// The developer tools as a home page: the ten text tools over the clipboard
// the program passes in (an inactive one under UI tests or without a factory).

#include "Core/FeatureServices/FeatureModule.h"
#include "Platform/Pasteboard.h"

#include <functional>
#include <memory>

namespace larkspire {

class DeveloperToolsViewModel;

class DeveloperToolsFeatureModule final : public FeatureModule {
public:
    explicit DeveloperToolsFeatureModule(std::function<std::unique_ptr<Pasteboard>()> makePasteboard = {});
    ~DeveloperToolsFeatureModule() override;

    QString name() const override { return QStringLiteral("DeveloperTools"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.DeveloperTools"); }
    std::optional<FeatureHomePage> homePage() const override;
    void declareConstruction(FeatureConstruction& construction) override;

    // Null before the construction ran.
    DeveloperToolsViewModel* viewModel() const { return viewModel_.get(); }

private:
    std::function<std::unique_ptr<Pasteboard>()> makePasteboard_;
    std::unique_ptr<Pasteboard> pasteboard_;
    std::unique_ptr<DeveloperToolsViewModel> viewModel_;
};

} // namespace larkspire
