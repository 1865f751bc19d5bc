/*
 * Keeps the remembered answers in memory and mirrors them to the user defaults. The constructor
 * reads both lists once; after that keepOnce, ignorePattern, reset and a shouldSuppress that uses
 * up a fingerprint change the members and call persist(), which rewrites both keys together. The
 * fingerprint list runs from oldest to newest, and trimming relies on that order.
 */
#include "ClipboardActionController.h"

#include "Platform/Pasteboard.h"
#include "Platform/UserDefaults.h"

#include <algorithm>

namespace larkspire {

const QString ClipboardActionController::keptFingerprintsKey = QStringLiteral("Larkspire.Clipboard.keptFingerprints");
const QString ClipboardActionController::ignoredPatternsKey = QStringLiteral("Larkspire.Clipboard.ignoredPatterns");

ClipboardActionController::ClipboardActionController(Pasteboard& pasteboard, UserDefaults* defaults)
    : pasteboard_(pasteboard), defaults_(defaults)
{
    if (defaults_ == nullptr) {
        return;
    }
    keptFingerprints_ = defaults_->stringListValue(keptFingerprintsKey);
    if (keptFingerprints_.size() > maximumKeptFingerprints) {
        // New fingerprints are appended, so the tail holds the newest: with 23 stored, mid(3)
        // drops the three oldest.
        keptFingerprints_ = keptFingerprints_.mid(keptFingerprints_.size() - maximumKeptFingerprints);
    }
    const QStringList ignored = defaults_->stringListValue(ignoredPatternsKey);
    ignoredPatterns_ = QSet<QString>(ignored.cbegin(), ignored.cend());
}

void ClipboardActionController::keepOnce(const ClipboardSecretFinding& finding)
{
    if (finding.fingerprint.isEmpty()) {
        return;
    }
    // Removing first moves a repeated fingerprint to the newest end and leaves one copy, so a
    // single removeOne in shouldSuppress uses up the permission.
    keptFingerprints_.removeAll(finding.fingerprint);
    keptFingerprints_.append(finding.fingerprint);
    while (keptFingerprints_.size() > maximumKeptFingerprints) {
        keptFingerprints_.removeFirst();
    }
    persist();
}

bool ClipboardActionController::shouldSuppress(const std::optional<ClipboardSecretFinding>& finding)
{
    if (!finding) {
        return false;
    }
    // Tested before the fingerprints, so an ignored pattern does not use up a kept one.
    if (ignoredPatterns_.contains(finding->patternIdentifier)) {
        return true;
    }
    if (!finding->fingerprint.isEmpty() && keptFingerprints_.removeOne(finding->fingerprint)) {
        persist();
        return true;
    }
    return false;
}

void ClipboardActionController::ignorePattern(const ClipboardSecretFinding& finding)
{
    ignoredPatterns_.insert(finding.patternIdentifier);
    persist();
}

void ClipboardActionController::clearClipboard()
{
    pasteboard_.clear();
}

void ClipboardActionController::reset()
{
    keptFingerprints_.clear();
    ignoredPatterns_.clear();
    persist();
}

void ClipboardActionController::persist()
{
    if (defaults_ == nullptr) {
        return;
    }
    defaults_->setValue(keptFingerprintsKey, keptFingerprints_);
    QStringList ignored(ignoredPatterns_.cbegin(), ignoredPatterns_.cend());
    // A QSet has no stable order; sorting gives the same stored list for the same set.
    std::sort(ignored.begin(), ignored.end());
    defaults_->setValue(ignoredPatternsKey, ignored);
}

} // namespace larkspire
