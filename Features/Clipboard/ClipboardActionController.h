#pragma once

// Remembers the user's answers to a secret warning: a fingerprint kept once
// lets exactly one later capture of that secret through unreported, an
// ignored pattern drops every capture it finds. Both lists are written to the
// user defaults at each change. The fingerprints are the keyed ones of
// ClipboardSecretFingerprinter; an empty one (no key) is never kept. Main thread only.

#include "Core/Data/ClipboardSecretFinding.h"

#include <QSet>
#include <QStringList>

#include <optional>

namespace larkspire {

class Pasteboard;
class UserDefaults;

class ClipboardActionController {
public:
    static constexpr qsizetype maximumKeptFingerprints = 20;
    static const QString keptFingerprintsKey;
    static const QString ignoredPatternsKey;

    // Without `defaults` nothing is persisted.
    ClipboardActionController(Pasteboard& pasteboard, UserDefaults* defaults);

    void keepOnce(const ClipboardSecretFinding& finding);
    // True when the capture is to be dropped.
    bool shouldSuppress(const std::optional<ClipboardSecretFinding>& finding);
    void ignorePattern(const ClipboardSecretFinding& finding);
    void clearClipboard();
    void reset();

    const QStringList& keptFingerprints() const { return keptFingerprints_; }
    const QSet<QString>& ignoredPatterns() const { return ignoredPatterns_; }

private:
    void persist();

    Pasteboard& pasteboard_;
    UserDefaults* defaults_;
    QStringList keptFingerprints_;
    QSet<QString> ignoredPatterns_;
};

} // namespace larkspire
