#pragma once

// The settings window's own General sub-pages that need more than the
// window has: Language, Appearance and System over the application settings,
// Software Update and About over the program's updater, and Support with the
// diagnostics report and the feedback mail. The notices the notch shows about
// its settings come from SettingsNoticeFactories; the update activity follows
// the updater (SoftwareUpdateActivity).

#include "Core/FeatureServices/FeatureModule.h"

#include <functional>
#include <memory>

namespace larkspire {

struct FeatureEnvironment;
class DiagnosticsExporter;
class DiagnosticsReportBuilder;
class FeedbackComposer;
class InternetAccessGate;
class LoginItemService;
class MailClient;
class Pasteboard;
class SaveLocationChooser;
class SettingsViewModel;
class SoftwareUpdateActivity;
class SoftwareUpdater;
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
    // Shows the settings window on the Software Update page; none: the activity has no window link.
    std::function<void()> openUpdatePage;
};

class GeneralSettingsFeatureModule final : public FeatureModule {
public:
    static constexpr const char* supportAddress = "support@tamberlowen.com";
    static constexpr const char* supportPage = "https://tamberlowen.com/larkspire/support";
    static constexpr const char* website = "https://tamberlowen.com/larkspire";

    explicit GeneralSettingsFeatureModule(std::function<GeneralSettingsPlatform()> makePlatform = {});
    ~GeneralSettingsFeatureModule() override;

    QString name() const override { return QStringLiteral("GeneralSettings"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.GeneralSettings"); }
    QList<FeatureSettingsPage> settingsSubPages() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    SupportPageModel* supportModel() const { return supportModel_.get(); }

private:
    void build(FeatureEnvironment& environment);

    std::function<GeneralSettingsPlatform()> makePlatform_;
    GeneralSettingsPlatform platform_;
    SettingsViewModel* settings_ = nullptr;
    SoftwareUpdater* updater_ = nullptr;
    std::unique_ptr<DiagnosticsReportBuilder> reports_;
    std::unique_ptr<DiagnosticsExporter> exporter_;
    std::unique_ptr<FeedbackComposer> feedback_;
    std::unique_ptr<SupportPageModel> supportModel_;
    std::unique_ptr<InternetAccessGate> internetAccess_;
    std::unique_ptr<SystemPageModel> systemModel_;
    std::unique_ptr<SoftwareUpdateActivity> updateActivity_;
};

} // namespace larkspire
