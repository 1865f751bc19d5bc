#pragma once

// The AI usage home page: its view model, made on first use (when the home
// pages first build the page), and the Smart suggestion about today's tokens
// that each new summary submits or withdraws.

#include "AIUsageReader.h"

#include "Core/FeatureServices/FeatureModule.h"

#include <memory>

namespace larkspire {

class AIUsageViewModel;
class CandidateSink;
struct FeatureServiceRegistry;
class UserDefaults;

class AIUsageFeatureModule final : public FeatureModule {
public:
    // What the view model's reader is made with, when the view model is made;
    // the defaults read the home folder.
    explicit AIUsageFeatureModule(AIUsageReader::Options reader = {});
    ~AIUsageFeatureModule() override;

    QString name() const override { return QStringLiteral("AIUsage"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.AIUsage"); }
    std::optional<ModuleID> smartModule() const override { return ModuleID::aiUsage; }
    std::optional<FeatureHomePage> homePage() const override;

    void declareConstruction(FeatureConstruction& construction) override;

    // The one view model, made on the first call; null before the construction ran.
    AIUsageViewModel* viewModel() const;

    // What a new summary tells the Smart candidates about today, as of `now`.
    static void suggest(CandidateSink& candidates, AIUsageTool tool, const AIUsageSummary& summary,
        const QDateTime& now, const QTimeZone& zone);

private:
    AIUsageReader::Options reader_;
    UserDefaults* defaults_ = nullptr;
    FeatureServiceRegistry* services_ = nullptr;
    mutable std::unique_ptr<AIUsageViewModel> viewModel_;
};

} // namespace larkspire
