/*
 * Ties the usage reader to a home page and a Smart suggestion in stages. The construction step
 * stores the defaults and services, the first call of viewModel() after it builds the view model,
 * and each update reported from then on goes through suggest(). Called earlier, viewModel()
 * returns null and tries again next time.
 */
#include "AIUsageFeatureModule.h"

#include "AIUsageViewModel.h"

#include "Core/Events/CandidateSink.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QUuid>

namespace larkspire {

AIUsageFeatureModule::AIUsageFeatureModule(AIUsageReader::Options reader) : reader_(std::move(reader))
{
}

// Defined here because deleting the view model needs its complete type, which the header only
// forward-declares.
AIUsageFeatureModule::~AIUsageFeatureModule() = default;

std::optional<FeatureHomePage> AIUsageFeatureModule::homePage() const
{
    return FeatureHomePage {
        QStringLiteral("aiUsage"), [this] {
            // Calling viewModel() inside the lambda puts off its creation until the page is built.
            return NotchViewDescription {
                QmlModuleImports::url(qmlModule(), QStringLiteral("Views/AIUsageView.qml")), viewModel(), {}};
        }};
}

void AIUsageFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("aiUsageViewModel"), [this](FeatureEnvironment& environment) {
        // Only addresses are kept, so both objects have to outlive their use by this module.
        defaults_ = &environment.defaults;
        services_ = &environment.services;
    });
}

AIUsageViewModel* AIUsageFeatureModule::viewModel() const
{
    if (!viewModel_ && defaults_) {
        viewModel_ = std::make_unique<AIUsageViewModel>(AIUsageReader(reader_), *defaults_);
        // Captures the services and the zone by value instead of `this`; the sink is looked up at
        // each update.
        viewModel_->setOnUpdate([services = services_, zone = viewModel_->reader().zone()](
                                    AIUsageTool tool, const AIUsageSummary& summary) {
            if (services && services->candidates) {
                suggest(*services->candidates, tool, summary, QDateTime::currentDateTimeUtc(), zone);
            }
        });
    }
    return viewModel_.get();
}

void AIUsageFeatureModule::suggest(CandidateSink& candidates, AIUsageTool tool, const AIUsageSummary& summary,
    const QDateTime& now, const QTimeZone& zone)
{
    const auto today = summary.day(now, zone);
    // No entry for today counts as 0 tokens, which withdraws the suggestion, so an earlier day's
    // figure does not linger.
    const qint64 tokens = today ? today->tokens() : 0;
    if (tokens < 1) {
        candidates.remove(ModuleID::aiUsage);
        return;
    }
    CandidateEvent candidate;
    candidate.id = QUuid::createUuid();
    candidate.module = ModuleID::aiUsage;
    candidate.kind = EventKind::observation;
    candidate.createdAt = now;
    candidate.expiresAt = now.addSecs(1800);
    candidate.deterministicPriority = 8;
    candidate.overrideClass = OverrideClass::low;
    candidate.title = AIUsageTools::displayName(tool) + QStringLiteral(" \u00B7 ") + AIUsageViewModel::compact(tokens)
        + QStringLiteral(" tokens today");
    candidate.detail = QStringLiteral("Local usage estimate from session logs");
    // The count is part of the key, so a grown total is new content to the priority engine,
    // without cooldown or penalty, while an unchanged one keeps its record.
    candidate.contentHash = QStringLiteral("aiUsage.") + AIUsageTools::rawValue(tool) + u'.' + QString::number(tokens);
    candidates.submit(candidate);
}

} // namespace larkspire
