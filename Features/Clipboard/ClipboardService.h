#pragma once

// The road from a clipboard change to a stored history row and a published
// observation. Every capture the monitor is about to report is analysed (a
// secret's fingerprint keyed first), captures whose secret the user already
// answered for are dropped, and each reported capture is recorded while
// history is on (an image kept as a file first; a secret leaves only its
// metadata, never its text) and handed to the one observer. Main thread only.

#include "ClipboardActionController.h"
#include "ClipboardAnalysis.h"
#include "ClipboardAnalyzer.h"
#include "ClipboardImageStore.h"
#include "ClipboardMonitor.h"
#include "Core/Data/ClipboardSecretFingerprinter.h"

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class LocalDataStore;

class ClipboardService {
public:
    using HistoryStore = std::function<LocalDataStore*()>;

    ClipboardService(std::unique_ptr<ClipboardMonitor> monitor, HistoryStore historyStore,
        ClipboardActionController* actions, ClipboardSecretFingerprinter fingerprinter);
    ~ClipboardService();
    ClipboardService(const ClipboardService&) = delete;
    ClipboardService& operator=(const ClipboardService&) = delete;

    ClipboardMonitor& monitor() { return *monitor_; }
    LocalDataStore* historyStore() const { return historyStore_ ? historyStore_() : nullptr; }

    std::function<void(const ClipboardObservation&)> onObservation;
    bool isHistoryEnabled = true;

private:
    bool shouldRecord(const ClipboardItem& item);
    ClipboardAnalysis analyzed(const ClipboardItem& item);
    void handle(const ClipboardItem& item);
    void record(const ClipboardItem& item, const std::optional<ClipboardSecretFinding>& finding);

    std::unique_ptr<ClipboardMonitor> monitor_;
    ClipboardAnalyzer analyzer_;
    HistoryStore historyStore_;
    ClipboardActionController* actions_;
    ClipboardSecretFingerprinter fingerprinter_;
    std::optional<ClipboardObservation> pendingAnalysis_;
};

} // namespace larkspire
