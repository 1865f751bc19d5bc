/*
 * Receives each capture from the clipboard service and decides whether it yields a warning, a
 * local suggestion, a question to the decision provider, or nothing. Whatever comes out goes to
 * the candidate sink under the clipboard module, and the capture is remembered by event id so that
 * a later action can find it. Answers may arrive late or even during the asking, so each question
 * carries the counter value it was asked under, and an answer counts only while that value is
 * current.
 */
#include "SmartClipboardCoordinator.h"

#include "SmartClipboardSuggestions.h"
#include "SmartDecisionProvider.h"
#include "SmartSettingsStore.h"

#include "Core/Events/CandidateSink.h"
#include "Features/Clipboard/ClipboardService.h"

#include <QPointer>

namespace larkspire {

namespace {

// A shell hint is passed on as code, and an image has no counterpart, so request() leaves it out.
std::optional<LocalHint> localHint(ClipboardHint hint)
{
    switch (hint) {
    case ClipboardHint::url:
        return LocalHint::url;
    case ClipboardHint::email:
        return LocalHint::email;
    case ClipboardHint::json:
        return LocalHint::json;
    case ClipboardHint::uuid:
        return LocalHint::uuid;
    case ClipboardHint::color:
        return LocalHint::color;
    case ClipboardHint::filePath:
        return LocalHint::filePath;
    case ClipboardHint::shell:
        return LocalHint::code;
    case ClipboardHint::plainText:
        return LocalHint::plainText;
    case ClipboardHint::secret:
        return LocalHint::secret;
    case ClipboardHint::image:
        break;
    }
    return std::nullopt;
}

} // namespace

// The runner is built from the member, because the parameter has already been moved from. This
// relies on `dependencies_` being declared before `actions_`.
SmartClipboardCoordinator::SmartClipboardCoordinator(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)), actions_(dependencies_.actions)
{
    // The service may keep this callback longer than the coordinator lives, hence the guarded
    // pointer.
    dependencies_.service.onObservation = [self = QPointer(this)](const ClipboardObservation& observation) {
        if (self) {
            self->handle(observation);
        }
    };
}

SmartClipboardCoordinator::~SmartClipboardCoordinator()
{
    cancelSmartTask();
}

void SmartClipboardCoordinator::startMonitoring()
{
    if (isStarted_) {
        return;
    }
    isStarted_ = true;
    SmartSettingsStore& settings = dependencies_.settings;
    // Each subscription hands over the current value at once.
    subscriptions_.add(
        settings.isSmartModeEnabled.subscribe(this, [this](bool isOn) { applySmartSwitch(latestSmartMode_, isOn); }));
    subscriptions_.add(settings.isSmartClipboardEnabled.subscribe(
        this, [this](bool isOn) { applySmartSwitch(latestSmartClipboard_, isOn); }));
}

// Forgetting the latest values makes the first ones after a restart count as new; otherwise a
// switch still off would be taken as unchanged and withdraw nothing.
void SmartClipboardCoordinator::stopMonitoring()
{
    cancelSmartTask();
    subscriptions_.clear();
    latestSmartMode_.reset();
    latestSmartClipboard_.reset();
    isStarted_ = false;
}

// Acts only once both switches are known. During a start with both off, the first call just
// records its value and the second withdraws. With both on, nothing is withdrawn. What goes is the
// module's current suggestion, even one made locally.
void SmartClipboardCoordinator::applySmartSwitch(std::optional<bool>& latest, bool value)
{
    if (latest == value) {
        return;
    }
    latest = value;
    if (!latestSmartMode_ || !latestSmartClipboard_ || (*latestSmartMode_ && *latestSmartClipboard_)) {
        return;
    }
    cancelSmartTask();
    dependencies_.candidates.remove(ModuleID::clipboard);
}

bool SmartClipboardCoordinator::isSmartClipboardOn() const
{
    return dependencies_.settings.isSmartModeEnabled.value() && dependencies_.settings.isSmartClipboardEnabled.value();
}

// The secret check comes before everything else, so that a text with a finding cannot reach ask(),
// whatever its classification. Any question about an earlier capture is dropped first, since its
// answer would replace the suggestion for this one.
void SmartClipboardCoordinator::handle(const ClipboardObservation& observation)
{
    cancelSmartTask();
    const ClipboardAnalysis& analysis = observation.analysis;
    const QDateTime now = dependencies_.now();
    if (analysis.secretFinding) {
        submit(observation, SmartClipboardSuggestions::secretWarning(observation, now));
        return;
    }
    if (analysis.classification != ClipboardClassificationKind::plainText) {
        if (analysis.classification == ClipboardClassificationKind::image && dependencies_.isImagePreviewedElsewhere
            && dependencies_.isImagePreviewedElsewhere()) {
            // The earlier suggestion is withdrawn too, as it belongs to a capture that is no
            // longer the latest.
            dependencies_.candidates.remove(ModuleID::clipboard);
            return;
        }
        submit(observation, SmartClipboardSuggestions::localSuggestion(observation, now));
        return;
    }
    if (!isSmartClipboardOn() || !analysis.normalizedText || analysis.normalizedText->isEmpty()) {
        dependencies_.candidates.remove(ModuleID::clipboard);
        return;
    }
    // An earlier suggestion stays in place until the answer submits a new one or removes it.
    ask(observation, *analysis.normalizedText);
}

SmartDecisionRequest SmartClipboardCoordinator::request(const ClipboardObservation& observation, const QString& text)
{
    SmartDecisionRequest request;
    request.text = text;
    if (observation.item.sourceApplication) {
        request.sourceApp = observation.item.sourceApplication->bundleIdentifier;
    }
    for (ClipboardHint hint : observation.analysis.hints) {
        if (const std::optional<LocalHint> mapped = localHint(hint)) {
            request.localHints.append(*mapped);
        }
    }
    return request;
}

void SmartClipboardCoordinator::ask(const ClipboardObservation& observation, const QString& text)
{
    // Taken before decide(), because the callback may run inside that call and needs the value the
    // question was asked under.
    const quint64 generation = smartRequestGeneration_;
    std::shared_ptr<SmartDecisionCall> call = dependencies_.provider.decide(request(observation, text),
        [self = QPointer(this), generation, observation, text](const SmartDecisionResult& result) {
            if (self) {
                self->answer(generation, observation, text, result);
            }
        });
    // An answer given before decide() returned has already finished the question.
    if (answeredGeneration_ != generation && generation == smartRequestGeneration_) {
        // Kept only for a question still open. If generation 5 is answered inside decide(),
        // `answeredGeneration_` is already 5, and storing the call would leave hasSmartRequest()
        // true for good. A call made stale in the meantime is not kept either.
        smartTask_ = std::move(call);
    }
}

void SmartClipboardCoordinator::answer(
    quint64 generation, const ClipboardObservation& observation, const QString& text, const SmartDecisionResult& result)
{
    // The switches are read again, as they may have changed since the question. A cancelled result
    // leaves both the suggestion and the provider state alone.
    const bool isCurrent = !result.isCancelled && generation == smartRequestGeneration_ && isSmartClipboardOn();
    if (isCurrent) {
        setProviderState(dependencies_.provider.providerState());
        const std::optional<SmartDecision>& decision = result.decision;
        // A decision without an actionability passes. With one, 0.35 is still enough and 0.34
        // withdraws the suggestion.
        if (result.error || !decision || (decision->actionability && *decision->actionability < minimumActionability)) {
            dependencies_.candidates.remove(ModuleID::clipboard);
        } else {
            const SmartSettingsStore& settings = dependencies_.settings;
            const bool withSemanticPriority
                = settings.isSmartModeEnabled.value() && settings.isSmartPriorityEnabled.value();
            submit(observation,
                SmartClipboardSuggestions::smartSuggestion(
                    observation, text, *decision, withSemanticPriority, dependencies_.now()));
        }
    }
    // Runs for stale answers too; the generation is compared again there, so a newer question's
    // call survives.
    dropSmartTaskOf(generation);
}

void SmartClipboardCoordinator::submit(const ClipboardObservation& observation, const CandidateEvent& event)
{
    // Stored before the event is submitted, so that an action finds its capture from the start.
    // The seventeenth entry pushes out the oldest.
    observations_.insert(event.id, observation);
    observationOrder_.append(event.id);
    if (observationOrder_.size() > maximumObservations) {
        observations_.remove(observationOrder_.takeFirst());
    }
    QList<CandidateAction> actions;
    for (const ClipboardAction& action : observation.analysis.actions) {
        actions.append(SmartClipboardSuggestions::converted(action));
    }
    if (event.action) {
        // The event's own action leads, and its twin from the analysis is dropped: "copy_clean",
        // "open_url" with the event action "open_url" become "open_url", "copy_clean".
        actions.removeIf([&event](const CandidateAction& action) { return action.id == event.action->id; });
        actions.prepend(*event.action);
    }
    dependencies_.candidates.submit(event, actions);
}

void SmartClipboardCoordinator::handleAction(const CandidateAction& action, const CandidateEvent& event)
{
    const auto found = observations_.constFind(event.id);
    if (found != observations_.cend()) {
        // A copy: the action may lead to a new capture that changes the map.
        const ClipboardObservation observation = *found;
        actions_.run(action.id, observation);
    } else if (action.id == u"clear_clipboard") {
        actions_.clearClipboard();
    } else {
        return;
    }
    // Reached whenever the capture was found, even if the action itself had no effect.
    dependencies_.candidates.remove(event.module);
}

void SmartClipboardCoordinator::cancelSmartTask()
{
    // The counter moves first, so that a cancellation answered at once is already stale.
    ++smartRequestGeneration_;
    // The call is moved out before it is cancelled, so an answer given during cancel() finds no
    // task here, while the local pointer keeps the call alive until cancel() returns.
    if (std::shared_ptr<SmartDecisionCall> task = std::move(smartTask_)) {
        smartTask_.reset();
        task->cancel();
    }
}

void SmartClipboardCoordinator::dropSmartTaskOf(quint64 generation)
{
    // An answer of an older generation must not clear the task of the question that replaced it.
    if (generation == smartRequestGeneration_) {
        smartTask_.reset();
        answeredGeneration_ = generation;
    }
}

void SmartClipboardCoordinator::setProviderState(SmartProviderState state)
{
    // An unchanged state sends no signal, so listeners hear of real changes only.
    if (providerState_ == state) {
        return;
    }
    providerState_ = state;
    Q_EMIT providerStateChanged();
}

} // namespace larkspire
