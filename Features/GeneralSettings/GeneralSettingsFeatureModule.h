#pragma once

// The settings window's own General sub-pages that need more than the
// window has: Language, Appearance and System over the application settings,
// and Support with the diagnostics report and the feedback mail. The notices
// the notch shows about its settings come from SettingsNoticeFactories.

#include "Core/FeatureServices/FeatureModule.h"

#include <functional>
#include <memory>

namespace larkspire {

struct FeatureEnvironment;
class DiagnosticsExporter;
class DiagnosticsReportBuilder;
class FeedbackComposer;
class LoginItemService;
class MailClient;
class Pasteboard;
class SaveLocationChooser;
class SettingsViewModel;
class SupportPageModel;
class SystemPageModel;
class SystemFactsSource;

// What the feature asks of the platform; a missing piece is its inactive twin.
struct GeneralSettingsPlatform {
    std::unique_ptr<SystemFactsSource> systemFacts;
    std::unique_ptr<LoginItemService> loginItem;
    std::unique_ptr<MailClient> mail;
    std::unique_ptr<Pasteboard> pasteboard;
    std::unique_ptr<SaveLocationChooser> saveLocation;
};

class GeneralSettingsFeatureModule final : public FeatureModule {
public:
    static constexpr const char* supportAddress = "support@tamberlowen.com";
    static constexpr const char* supportPage = "https://tamberlowen.com/larkspire/support";

    explicit GeneralSettingsFeatureModule(std::function<GeneralSettingsPlatform()> makePlatform = {});
    ~GeneralSettingsFeatureModule() override;

    QString name() const override { return QStringLiteral("GeneralSettings"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.GeneralSettings"); }
    QList<FeatureSettingsPage> settingsSubPages() const override;

    void declareConstruction(FeatureConstruction& construction) override;

    SupportPageModel* supportModel() const { return supportModel_.get(); }

private:
    void build(FeatureEnvironment& environment);

    std::function<GeneralSettingsPlatform()> makePlatform_;
    GeneralSettingsPlatform platform_;
    SettingsViewModel* settings_ = nullptr;
    std::unique_ptr<DiagnosticsReportBuilder> reports_;
    std::unique_ptr<DiagnosticsExporter> exporter_;
    std::unique_ptr<FeedbackComposer> feedback_;
    std::unique_ptr<SupportPageModel> supportModel_;
    std::unique_ptr<SystemPageModel> systemModel_;
};

} // namespace larkspire
