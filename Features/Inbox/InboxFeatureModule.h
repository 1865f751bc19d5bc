#pragma once

// The reply-ranking inbox: the "inbox" home page and its view model, made on
// first use (the page, a new mail, or the shell re-ranking after Mail
// monitoring changed). It sees every new Mail message that arrives outside
// onboarding, and asks Smart through the Smart feature's client while Smart
// Mode and Inbox Smart are on. Linux grants every file the user may read, so
// the inbox runs where Apple Mail's index is found under the home folder.

#include "Core/FeatureServices/FeatureModule.h"
#include "Features/Mail/MailDatabaseReader.h"
#include "Foundation/Subscription.h"

#include <memory>

namespace larkspire {

class InboxViewModel;
class SmartFeatureModule;
class UserDefaults;

class InboxFeatureModule final : public FeatureModule {
public:
    // Without the Smart feature the inbox stays off.
    explicit InboxFeatureModule(SmartFeatureModule* smart);
    ~InboxFeatureModule() override;

    QString name() const override { return QStringLiteral("Inbox"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Inbox"); }
    std::optional<FeatureHomePage> homePage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // The one view model, made on the first call; null before the construction ran.
    InboxViewModel* viewModel() const;
    bool hasViewModel() const { return viewModel_ != nullptr; }

private:
    class Recomputation;

    bool isInboxSmartOn() const;

    SmartFeatureModule* smart_;
    MailDatabaseReader mailReader_;
    UserDefaults* defaults_ = nullptr;
    std::unique_ptr<Recomputation> recomputation_;
    mutable std::unique_ptr<InboxViewModel> viewModel_;
    Subscription mailObservation_;
};

} // namespace larkspire
