#pragma once

// The coding agents as the program assembles them: the session monitor (the
// inactive one under UI tests) over the platform's file-tree watching, the
// view model the shell's monitoring rules start and stop, the events handler
// on a deferred route, the notch views and the Coding Agents settings page.

#include "Core/FeatureServices/FeatureModule.h"
#include "Platform/FileTreeWatching.h"
#include "Platform/InstalledApplications.h"

#include <functional>
#include <memory>

namespace larkspire {

class AgentSessionMonitoring;
class CodingAgentIcons;
class CodingAgentsViewModel;
class NotchCodingAgentsEventsHandler;

struct CodingAgentsPlatform {
    std::unique_ptr<FileTreeWatching> watching;
    std::unique_ptr<InstalledApplications> applications;
};

class CodingAgentsFeatureModule final : public FeatureModule {
public:
    using PlatformFactory = std::function<CodingAgentsPlatform()>;

    // Absent roots: those in the home folder. Roots given (a test's folders) are
    // followed even under UI tests.
    struct Roots {
        std::optional<QString> claude;
        std::optional<QString> codex;
    };

    explicit CodingAgentsFeatureModule(PlatformFactory makePlatform, Roots roots = {});
    ~CodingAgentsFeatureModule() override;

    QString name() const override { return QStringLiteral("CodingAgents"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.CodingAgents"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran.
    CodingAgentsViewModel* viewModel() const { return viewModel_.get(); }

private:
    PlatformFactory makePlatform_;
    Roots roots_;
    CodingAgentsPlatform platform_;
    SettingsViewModel* settings_ = nullptr;
    UserDefaults* defaults_ = nullptr;
    std::unique_ptr<CodingAgentIcons> icons_;
    std::unique_ptr<AgentSessionMonitoring> monitor_;
    std::unique_ptr<CodingAgentsViewModel> viewModel_;
    std::unique_ptr<NotchCodingAgentsEventsHandler> handler_;
};

} // namespace larkspire
