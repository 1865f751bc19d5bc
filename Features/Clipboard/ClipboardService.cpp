/*
 * Connects a monitor to the history store and an observer. For each new item the monitor first
 * calls shouldRecord(), which analyses it and parks the result in pendingAnalysis_, then handle(),
 * which picks that result up, records the item and publishes it. The parked analysis saves a
 * second run of the analyzer.
 */
#include "ClipboardService.h"

#include "Core/Data/LocalDataStore.h"
#include "Foundation/Logging.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcClipboardService, "larkspire.feature.clipboard")

namespace {

bool sameItem(const ClipboardItem& left, const ClipboardItem& right)
{
    // The time and source count too: the same content copied twice has equal fingerprints but is
    // not the same capture.
    return left.payload == right.payload && left.fingerprint == right.fingerprint
        && left.sourceApplication == right.sourceApplication && left.capturedAt == right.capturedAt;
}

} // namespace

ClipboardService::ClipboardService(std::unique_ptr<ClipboardMonitor> monitor, HistoryStore historyStore,
    ClipboardActionController* actions, ClipboardSecretFingerprinter fingerprinter)
    : monitor_(std::move(monitor)),
      historyStore_(std::move(historyStore)),
      actions_(actions),
      fingerprinter_(std::move(fingerprinter))
{
    monitor_->shouldRecordItem = [this](const ClipboardItem& item) { return shouldRecord(item); };
    monitor_->onItem = [this](const ClipboardItem& item) { handle(item); };
}

ClipboardService::~ClipboardService()
{
    // The callbacks capture this. monitor_ is declared before the other private members and so is
    // destroyed after them; a call in between would reach members already gone.
    monitor_->shouldRecordItem = {};
    monitor_->onItem = {};
}

ClipboardAnalysis ClipboardService::analyzed(const ClipboardItem& item)
{
    ClipboardAnalysis analysis = analyzer_.analyze(item);
    if (analysis.secretFinding) {
        // Keyed here, so that suppression, recording and the observer all work with the same
        // fingerprint.
        analysis.secretFinding = fingerprinter_.keyed(*analysis.secretFinding);
    }
    return analysis;
}

bool ClipboardService::shouldRecord(const ClipboardItem& item)
{
    ClipboardAnalysis analysis = analyzed(item);
    // Must come before the analysis is moved into pendingAnalysis_.
    const bool suppressed = actions_ != nullptr && actions_->shouldSuppress(analysis.secretFinding);
    pendingAnalysis_ = ClipboardObservation {item, std::move(analysis)};
    if (suppressed) {
        qCInfo(lcClipboardService) << "Dropping a copied secret the user already answered for";
    }
    return !suppressed;
}

void ClipboardService::handle(const ClipboardItem& item)
{
    // Taken out at once so it serves one item at most. A leftover is possible, because the monitor
    // can still drop a duplicate after shouldRecord() agreed; sameItem() then rejects it and the
    // item is analysed afresh.
    std::optional<ClipboardObservation> pending = std::exchange(pendingAnalysis_, std::nullopt);
    ClipboardObservation observation
        = pending && sameItem(pending->item, item) ? std::move(*pending) : ClipboardObservation {item, analyzed(item)};
    if (isHistoryEnabled) {
        record(observation.item, observation.analysis.secretFinding);
    }
    if (onObservation) {
        onObservation(observation);
    }
}

void ClipboardService::record(const ClipboardItem& item, const std::optional<ClipboardSecretFinding>& finding)
{
    LocalDataStore* store = historyStore();
    if (store == nullptr) {
        qCInfo(lcClipboardService) << "No history database: the capture is not kept";
        return;
    }
    // The finding's fingerprint is empty when there is no key; the observer still gets the
    // capture.
    if (finding && finding->fingerprint.isEmpty()) {
        qCInfo(lcClipboardService) << "A copied secret leaves no trace without a fingerprint key";
        return;
    }
    try {
        // An item with a finding bypasses the image store, so no picture of a secret is written to
        // a file.
        const ClipboardItem kept
            = finding ? item : ClipboardImageStore(ClipboardImageStore::folderFor(*store)).keep(item);
        store->record(kept, finding);
    } catch (const LocalDataStoreError& error) {
        // A store failure costs the history row but not the observation, which handle() publishes
        // afterwards.
        qCWarning(lcClipboardService) << "Could not record a capture:" << error.text();
    }
}

} // namespace larkspire
