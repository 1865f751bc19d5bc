#pragma once

// Turns each clipboard capture into at most one Smart suggestion and runs the
// action the user picks on it. A capture holding a possible secret becomes a
// local warning that is never sent anywhere; a recognised kind (link, e-mail
// address, JSON, colour, path, command, address, image) a local suggestion
// from the analysis alone; a plain text is judged by the Smart client, but
// only while Smart Mode and Smart clipboard are on. It publishes the Smart
// client's state for the settings page.
//
// At most one Smart question is current: every capture, stop() and switching
// Smart Mode or Smart clipboard off make the one in flight stale (the
// generation counter), and a stale answer changes nothing. The captures
// behind the last 16 suggestions are kept for their actions; an action on an
// older one does nothing, except "Clear Clipboard", which always clears and
// withdraws. The clipboard capture itself (the monitor, the history switch,
// the retention, the exclusions) is the clipboard feature's. Main thread only.

#include "SmartClipboardActionRunner.h"
#include "SmartDecisionRequest.h"
#include "SmartDecisionResult.h"
#include "SmartProviderState.h"

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Core/Smart/CandidateEvent.h"
#include "Foundation/Subscription.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class CandidateSink;
class ClipboardService;
class SmartDecisionCall;
class SmartDecisionProvider;
class SmartSettingsStore;

class SmartClipboardCoordinator final : public QObject, public MonitoredFeature {
    Q_OBJECT
    Q_PROPERTY(QString providerState READ providerStateName NOTIFY providerStateChanged)
public:
    struct Dependencies {
        ClipboardService& service;
        SmartDecisionProvider& provider;
        SmartSettingsStore& settings;
        CandidateSink& candidates;
        SmartClipboardActionRunner::Dependencies actions;
        // True while copied images are already shown by another notch feature.
        std::function<bool()> isImagePreviewedElsewhere = [] { return false; };
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    };

    static constexpr qsizetype maximumObservations = 16;
    static constexpr double minimumActionability = 0.35;

    // Becomes the clipboard service's one observer.
    explicit SmartClipboardCoordinator(Dependencies dependencies, QObject* parent = nullptr);
    ~SmartClipboardCoordinator() override;

    // Follows the Smart switches; a second start before a stop does nothing.
    void startMonitoring() override;
    // Makes the question in flight stale; keeps the suggestions and their captures.
    void stopMonitoring() override;
    bool isStarted() const { return isStarted_; }

    // Runs the action on the capture behind the event and withdraws the event's module.
    void handleAction(const CandidateAction& action, const CandidateEvent& event);

    SmartProviderState providerState() const { return providerState_; }
    QString providerStateName() const { return rawValue(providerState_); }
    quint64 smartRequestGeneration() const { return smartRequestGeneration_; }
    bool hasSmartRequest() const { return smartTask_ != nullptr; }
    qsizetype observationCount() const { return observations_.size(); }

    static SmartDecisionRequest request(const ClipboardObservation& observation, const QString& text);

Q_SIGNALS:
    void providerStateChanged();

private:
    void handle(const ClipboardObservation& observation);
    void ask(const ClipboardObservation& observation, const QString& text);
    void answer(quint64 generation, const ClipboardObservation& observation, const QString& text,
        const SmartDecisionResult& result);
    void submit(const ClipboardObservation& observation, const CandidateEvent& event);
    void cancelSmartTask();
    void dropSmartTaskOf(quint64 generation);
    void applySmartSwitch(std::optional<bool>& latest, bool value);
    bool isSmartClipboardOn() const;
    void setProviderState(SmartProviderState state);

    Dependencies dependencies_;
    SmartClipboardActionRunner actions_;
    SmartProviderState providerState_ = SmartProviderState::available;
    QHash<QUuid, ClipboardObservation> observations_;
    QList<QUuid> observationOrder_;
    std::shared_ptr<SmartDecisionCall> smartTask_;
    quint64 smartRequestGeneration_ = 0;
    // The generation whose answer came before decide() returned.
    std::optional<quint64> answeredGeneration_;
    std::optional<bool> latestSmartMode_;
    std::optional<bool> latestSmartClipboard_;
    SubscriptionBag subscriptions_;
    bool isStarted_ = false;
};

} // namespace larkspire
