#pragma once

// The file converter as the program assembles it: the conversion service and
// the one converter view model over the system's dialogs and file manager
// (their inactive twins under UI tests), the panel's actions, the events
// handler of "fileConverter.active" with its switch observations, the home
// page "fileConverter" and the File Converter sub-page of Drag&Drop.

#include "FileConverterPlatform.h"

#include "Core/FeatureServices/FeatureModule.h"
#include "Foundation/Subscription.h"

#include <memory>

namespace larkspire {

class FileConverterPanelActions;
class FileConverterService;
class FileConverterViewModel;
class NotchFileConverterEventsHandler;
class UserDefaults;

class FileConverterFeatureModule final : public FeatureModule {
public:
    explicit FileConverterFeatureModule(FileConverterPlatformFactory makePlatform = {});
    ~FileConverterFeatureModule() override;

    QString name() const override { return QStringLiteral("FileConverter"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.FileConverter"); }
    QList<FeatureSettingsPage> settingsSubPages() const override;
    std::optional<FeatureHomePage> homePage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // Null before the construction ran.
    FileConverterService* service() const { return service_.get(); }
    FileConverterViewModel* viewModel() const { return viewModel_.get(); }
    FileConverterPanelActions* panel() const { return panel_.get(); }
    NotchFileConverterEventsHandler* handler() const { return handler_.get(); }

private:
    FileConverterPlatformFactory makePlatform_;
    FileConverterPlatform platform_;
    SettingsViewModel* settings_ = nullptr;
    const UserDefaults* defaults_ = nullptr;
    std::unique_ptr<FileConverterService> service_;
    std::unique_ptr<FileConverterViewModel> viewModel_;
    std::unique_ptr<FileConverterPanelActions> panel_;
    std::unique_ptr<NotchFileConverterEventsHandler> handler_;
    SubscriptionBag observations_;
};

} // namespace larkspire
