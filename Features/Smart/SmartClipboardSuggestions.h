#pragma once

// The three kinds of suggestion a clipboard capture can become: the secret
// warning (kept local, critical), the local suggestion built from the
// clipboard analysis alone, and the Smart suggestion built from the Smart
// endpoint's decision. Also the only server actions a suggestion accepts:
// known ids with our own titles, or an action the analysis offered itself.

#include "SmartDecision.h"

#include "Core/Smart/CandidateAction.h"
#include "Core/Smart/CandidateEvent.h"
#include "Features/Clipboard/ClipboardAnalysis.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace larkspire {

class SmartClipboardSuggestions {
public:
    SmartClipboardSuggestions() = delete;

    static constexpr int detailLength = 120;
    static constexpr double secretLifetime = 600;
    static constexpr double actionLifetime = 12;
    static constexpr double observationLifetime = 6;
    static constexpr double highAttention = 0.75;

    // Its content hash is the finding's keyed fingerprint, or none without a key.
    static CandidateEvent secretWarning(const ClipboardObservation& observation, const QDateTime& now);
    static CandidateEvent localSuggestion(const ClipboardObservation& observation, const QDateTime& now);
    // `withSemanticPriority`: whether Smart priorities may rank the suggestion now.
    static CandidateEvent smartSuggestion(const ClipboardObservation& observation, const QString& judgedText,
        const SmartDecision& decision, bool withSemanticPriority, const QDateTime& now);

    // The title of a recognised classification; empty for plain text.
    static QString title(ClipboardClassificationKind classification);
    static std::optional<CandidateAction> recommendedAction(
        const std::optional<CandidateAction>& best, const QList<ClipboardAction>& localActions);
    static std::optional<QString> recommendedActionTitle(const QString& id);
    static CandidateAction converted(const ClipboardAction& action);
    // "invoice number" → "Invoice Number".
    static QString capitalizedWords(const QString& text);
};

} // namespace larkspire
