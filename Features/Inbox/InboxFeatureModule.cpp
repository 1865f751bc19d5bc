/*
 * Provides the inbox page and feeds it incoming mail, with one view model that is made the first
 * time something needs it. Construction must run first, because it supplies the defaults without
 * which no model is made. After that a page view, a mail notification or a request to recompute
 * can each bring the model to life, and later calls share it. Whether the inbox is on is asked
 * through callbacks, so the answer follows the smart settings without a new model.
 */
#include "InboxFeatureModule.h"

#include "InboxViewModel.h"

#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureEnvironment.h"
#include "Core/FeatureServices/InboxRecomputation.h"
#include "Features/Mail/MailDatabaseWatcher.h"
#include "Features/Smart/PimDecisionProvider.h"
#include "Features/Smart/SmartFeatureModule.h"
#include "Features/Smart/SmartSettingsStore.h"
#include "Foundation/NotificationCenter.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QPointer>

namespace larkspire {

// What the shell re-ranks after Mail monitoring changed; a view model made
// now ranks as it is made.
class InboxFeatureModule::Recomputation final : public InboxRecomputation {
public:
    explicit Recomputation(const InboxFeatureModule& module) : module_(module) { }
    void recompute() override
    {
        // Asked before viewModel(), which makes a missing model and ranks it on the way; asked
        // afterwards, it would be true for a new model too and rank it twice.
        const bool existed = module_.hasViewModel();
        if (InboxViewModel* model = module_.viewModel(); model != nullptr && existed) {
            model->recompute();
        }
    }

private:
    const InboxFeatureModule& module_;
};

InboxFeatureModule::InboxFeatureModule(SmartFeatureModule* smart) : smart_(smart)
{
}

InboxFeatureModule::~InboxFeatureModule() = default;

std::optional<FeatureHomePage> InboxFeatureModule::homePage() const
{
    return FeatureHomePage {
        QStringLiteral("inbox"), [this] {
            return NotchViewDescription {
                QmlModuleImports::url(qmlModule(), QStringLiteral("Views/InboxView.qml")), viewModel(), {}};
        }};
}

void InboxFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("inboxViewModel"), [this](FeatureEnvironment& environment) {
        defaults_ = &environment.defaults;
        recomputation_ = std::make_unique<Recomputation>(*this);
        // A plain pointer goes into the services; this module keeps the object alive.
        environment.services.inbox = recomputation_.get();
        environment.services.localData.clearInbox = [this] {
            // Looks at the field, not viewModel(), so that clearing does not make a model.
            if (viewModel_) {
                viewModel_->clear();
            }
        };
    });
}

void InboxFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(
        NotchFeatureWiring::Phase::routes, QStringLiteral("inboxMail"), [this](NotchEventCoordinator& coordinator) {
            mailObservation_ = NotificationCenter::defaultCenter().observe(mailDatabaseDidReceiveMessage, nullptr,
                [this, gate = QPointer(&coordinator)](const Notification& notification) {
                    const QVariant message = notification.userInfo.value(QStringLiteral("message"));
                    // The observation belongs to this module, not to the coordinator, so the
                    // coordinator is checked before use. The type is compared exactly, because
                    // value() on a variant it cannot convert would give a default message.
                    if (!gate || gate->isOnboardingActive()
                        || message.metaType() != QMetaType::fromType<MailMessage>()) {
                        return;
                    }
                    if (InboxViewModel* model = viewModel()) {
                        model->observe(message.value<MailMessage>());
                    }
                });
        });
}

InboxViewModel* InboxFeatureModule::viewModel() const
{
    if (!viewModel_ && defaults_) {
        viewModel_ = std::make_unique<InboxViewModel>(InboxViewModel::Dependencies {
            .defaults = *defaults_,
            .now = [] { return QDateTime::currentDateTimeUtc(); },
            .isEnabled = [this] { return isInboxSmartOn(); },
            .hasAccess = [this] { return mailReader_.databasePath().has_value(); },
            .smartProvider = smart_ != nullptr ? smart_->decisionProvider() : nullptr,
            .isSmartAllowed = [this] { return isInboxSmartOn(); },
        });
        // The first ranking happens here, which is why the recompute service leaves alone a model
        // it has just caused to be made.
        viewModel_->recompute();
    }
    return viewModel_.get();
}

bool InboxFeatureModule::isInboxSmartOn() const
{
    // Without the smart feature or its settings the inbox counts as off; otherwise both switches
    // must be on.
    const SmartSettingsStore* settings = smart_ != nullptr ? smart_->settings() : nullptr;
    return settings != nullptr && settings->isSmartModeEnabled.value() && settings->isSmartInboxEnabled.value();
}

} // namespace larkspire
