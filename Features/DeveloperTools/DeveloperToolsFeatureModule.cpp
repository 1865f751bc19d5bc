/*
 * Builds the page's clipboard and view model when the registered construction step runs, and
 * describes the home page that shows them. Both callbacks capture this module, so it must outlive
 * them.
 */
#include "DeveloperToolsFeatureModule.h"

#include "DeveloperToolsViewModel.h"

#include "Core/FeatureServices/FeatureConstruction.h"
#include "Platform/InactivePasteboard.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

DeveloperToolsFeatureModule::DeveloperToolsFeatureModule(std::function<std::unique_ptr<Pasteboard>()> makePasteboard)
    : makePasteboard_(std::move(makePasteboard))
{
}

// Defined here because the view model's type is incomplete in the header, and destroying its
// unique_ptr needs the full type.
DeveloperToolsFeatureModule::~DeveloperToolsFeatureModule() = default;

std::optional<FeatureHomePage> DeveloperToolsFeatureModule::homePage() const
{
    // The view model is looked up when the description is requested, not when the page is
    // declared, so it is null until construction has run.
    return FeatureHomePage {QStringLiteral("developerTools"), [this] {
                                return NotchViewDescription {
                                    QmlModuleImports::url(qmlModule(), QStringLiteral("Views/DeveloperToolsView.qml")),
                                    viewModel_.get(), {}};
                            }};
}

void DeveloperToolsFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("developerTools"), [this](FeatureEnvironment& environment) {
        if (makePasteboard_ && !environment.isRunningUITests) {
            pasteboard_ = makePasteboard_();
        }
        // Also covers a factory that returned null, since the next line dereferences the pointer.
        if (!pasteboard_) {
            pasteboard_ = std::make_unique<InactivePasteboard>();
        }
        viewModel_ = std::make_unique<DeveloperToolsViewModel>(*pasteboard_, environment.scheduler);
    });
}

} // namespace larkspire
