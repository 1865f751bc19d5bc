#pragma once

// The clipboard feature: captures every copy, keeps the history in the local
// database (secrets only as keyed metadata) and shows it in the clipboard
// history panel of the notch, which the tray menu's Clipboard History opens.

#include "Core/FeatureServices/FeatureModule.h"
#include "Platform/ActiveApplicationSource.h"
#include "Platform/OverlayKeyboardFocus.h"
#include "Platform/PasteKeystroke.h"
#include "Platform/Pasteboard.h"

#include <functional>
#include <memory>

namespace larkspire {

class ClipboardActionController;
class ClipboardCaptureCoordinator;
class ClipboardCaptureSettings;
class ClipboardHistoryPresenter;
class ClipboardService;
struct FeatureEnvironment;
class LocalDataStore;
class NotificationCenter;
class Scheduler;

// What the feature asks of the platform and of the program's windows.
struct ClipboardPlatform {
    std::unique_ptr<Pasteboard> pasteboard;
    std::unique_ptr<ActiveApplicationSource> activeApplications;
    std::unique_ptr<PasteKeystroke> pasteKeystroke;
    std::unique_ptr<OverlayKeyboardFocus> keyboard;
    // Shows the settings window at the Smart section.
    std::function<void()> openSmartSettings;
};

class ClipboardFeatureModule final : public FeatureModule {
public:
    static constexpr double pollInterval = 0.25;

    // Without a platform (and under UI tests) the feature uses the inactive twins.
    explicit ClipboardFeatureModule(std::function<ClipboardPlatform()> makePlatform = {});
    ~ClipboardFeatureModule() override;

    QString name() const override { return QStringLiteral("Clipboard"); }
    QVariantMap defaultValues() const override;
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Clipboard"); }

    void declareConstruction(FeatureConstruction& construction) override;
    void declareMonitors(FeatureMonitors& monitors) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran.
    ClipboardService* service() const { return service_.get(); }
    ClipboardActionController* actionController() const { return actions_.get(); }
    ClipboardCaptureCoordinator* coordinator() const { return coordinator_.get(); }
    ClipboardCaptureSettings* settings() const { return settings_.get(); }
    ClipboardHistoryPresenter* presenter() const { return presenter_.get(); }
    // The clipboard the feature captures and writes.
    Pasteboard* pasteboard() const { return platform_.pasteboard.get(); }

private:
    void build(FeatureEnvironment& environment);

    std::function<ClipboardPlatform()> makePlatform_;
    ClipboardPlatform platform_;
    std::unique_ptr<ClipboardCaptureSettings> settings_;
    std::unique_ptr<ClipboardActionController> actions_;
    std::unique_ptr<ClipboardService> service_;
    std::unique_ptr<ClipboardCaptureCoordinator> coordinator_;
    std::unique_ptr<ClipboardHistoryPresenter> presenter_;
    Scheduler* scheduler_ = nullptr;
    NotificationCenter* notifications_ = nullptr;
    std::function<LocalDataStore*()> localDataStore_;
};

} // namespace larkspire
