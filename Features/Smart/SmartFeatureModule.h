#pragma once

// The Smart decisions feature: the candidate bridge that shows the features'
// suggestions as "smart.candidate" and carries the user's choice back to the
// feature whose module the candidate names; the Smart switches; the Smart
// endpoint's client; and the clipboard coordinator that turns the clipboard
// feature's captures into suggestions.

#include "Core/FeatureServices/FeatureModule.h"
#include "Core/Networking/NetworkAccessOnFirstUse.h"
#include "Core/Smart/CandidateAction.h"
#include "Core/Smart/CandidateEvent.h"
#include "Foundation/Subscription.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/P256Signing.h"
#include "Platform/SaveLocationChooser.h"

#include <QColor>

#include <functional>
#include <memory>

namespace larkspire {

class CandidateEventBridge;
class ClipboardFeatureModule;
class DeviceProof;
struct FeatureEnvironment;
class LocalKeychain;
class NotificationsFeatureModule;
class PimDecisionProvider;
class SmartClientIdentityLoader;
class SmartClipboardCoordinator;
class SmartClipboardImageSaver;
class SmartDecisionCache;
class SmartSettingsPageModel;
class SmartSettingsStore;

// What the feature asks of the desktop.
struct SmartPlatform {
    std::unique_ptr<DesktopWorkspace> workspace;
    std::unique_ptr<SaveLocationChooser> saveLocation;
    // Shows a colour in the program's colour panel.
    std::function<void(const QColor&)> previewColor;
    // Tells the person why a file could not be written.
    std::function<void(const QString&)> showFailure;
};

class SmartFeatureModule final : public FeatureModule {
public:
    // Without the clipboard feature no capture becomes a suggestion; without the
    // notifications feature no suggestion has a display limit; without a
    // platform (and under UI tests) nothing opens on the desktop; without the
    // signing (and under UI tests) no request is signed, so none is sent.
    explicit SmartFeatureModule(ClipboardFeatureModule* clipboard = nullptr,
        NotificationsFeatureModule* notifications = nullptr, std::function<SmartPlatform()> makePlatform = {},
        std::function<std::unique_ptr<P256Signing>()> makeSigning = {});
    ~SmartFeatureModule() override;

    QString name() const override { return QStringLiteral("Smart"); }
    QVariantMap defaultValues() const override;
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Smart"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;
    void declareConstruction(FeatureConstruction& construction) override;
    void declareMonitors(FeatureMonitors& monitors) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    CandidateEventBridge* candidateBridge() const { return bridge_.get(); }
    SmartSettingsStore* settings() const { return settings_.get(); }
    PimDecisionProvider* decisionProvider() const { return provider_.get(); }
    SmartDecisionCache* decisionCache() const { return cache_.get(); }
    SmartClipboardCoordinator* clipboardCoordinator() const { return clipboardCoordinator_.get(); }
    // Asked first about the actions of storage and secret-guard candidates; false hands the action on.
    void setFileShelfActions(std::function<bool(const CandidateEvent&, const CandidateAction&)> handler)
    {
        fileShelfActions_ = std::move(handler);
    }

private:
    void buildBridge(FeatureEnvironment& environment);
    void buildClient(FeatureEnvironment& environment);
    void buildClipboardCoordinator(FeatureEnvironment& environment);
    void buildSettingsPage(FeatureEnvironment& environment);
    void routeAction(const CandidateEvent& event, const CandidateAction& action);

    ClipboardFeatureModule* clipboard_;
    NotificationsFeatureModule* notifications_;
    std::function<SmartPlatform()> makePlatform_;
    std::function<std::unique_ptr<P256Signing>()> makeSigning_;
    SmartPlatform platform_;
    std::unique_ptr<CandidateEventBridge> bridge_;
    std::unique_ptr<SmartSettingsStore> settings_;
    std::unique_ptr<NetworkAccessOnFirstUse> network_;
    std::unique_ptr<SmartDecisionCache> cache_;
    std::unique_ptr<LocalKeychain> deviceKeychain_;
    std::unique_ptr<P256Signing> signing_;
    std::unique_ptr<DeviceProof> deviceProof_;
    std::unique_ptr<SmartClientIdentityLoader> identityLoader_;
    std::unique_ptr<PimDecisionProvider> provider_;
    Subscription apiHostSubscription_;
    std::unique_ptr<SmartClipboardImageSaver> imageSaver_;
    std::unique_ptr<SmartClipboardCoordinator> clipboardCoordinator_;
    std::unique_ptr<SmartSettingsPageModel> pageModel_;
    std::function<void(const CandidateEvent&, const CandidateAction&)> otherActions_;
    std::function<bool(const CandidateEvent&, const CandidateAction&)> fileShelfActions_;
};

} // namespace larkspire
