#pragma once

// Decides which pending Smart suggestion gets the notch's Smart slot.
//
// activeCandidate() drops expired candidates and those whose content was shown
// too recently, lets critical candidates pre-empt the rest, scores the others
// and returns the single winner with fully determined tie-breaks:
//
//   score = deterministicPriority + semantic + recency + preference − repetition
//
// A candidate whose score is not finite (a NaN or infinite deterministic
// priority) is never eligible; submitters refuse such candidates up front with
// isRankable(). recordShown() remembers each showing of a content key, which
// later feeds the repetition penalty and the cooldown. Main thread only.

#include "Core/Smart/CandidateEvent.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>

namespace larkspire {

class PriorityEngine {
public:
    struct Weights {
        double semantic = 24;
        double recency = 12;
        double userPreference = 20;
        double repetitionPenaltyPerShow = 18;
        double maxRepetitionPenalty = 60;
        double recencyHalfLife = 90; // seconds
        double cooldown = 300; // seconds
        double criticalCooldown = 60; // seconds

        static Weights standard() { return {}; }
    };

    struct RepetitionRecord {
        std::optional<QDateTime> lastShown;
        int showCount = 0;

        bool operator==(const RepetitionRecord&) const = default;
    };

    using PreferenceWeights = QHash<ModuleID, double>;

    explicit PriorityEngine(
        std::optional<Weights> weights = std::nullopt, PreferenceWeights userPreferenceWeights = {});

    const Weights& weights() const { return weights_; }
    const PreferenceWeights& userPreferenceWeights() const { return userPreferenceWeights_; }
    // Replaced as a whole; modules without an entry count as 0.
    void setUserPreferenceWeights(PreferenceWeights weights) { userPreferenceWeights_ = std::move(weights); }

    // The winner among `candidates` as of `now`, or none. `keeping` names the
    // candidate open on screen, which its own cooldown does not drop.
    std::optional<CandidateEvent> activeCandidate(
        const QList<CandidateEvent>& candidates, const QDateTime& now, const std::optional<QUuid>& keeping = {}) const;
    void recordShown(const CandidateEvent& candidate, const QDateTime& at);
    // Forgets every showing, so that cooled-down content can win again at once.
    void forgetShownRecords() { repetition_.clear(); }

    std::optional<RepetitionRecord> repetitionRecord(const QString& contentHash) const;
    double score(const CandidateEvent& candidate, const QDateTime& now) const;

    // False for a candidate that could never be ranked: its deterministic
    // priority is NaN or infinite.
    static bool isRankable(const CandidateEvent& candidate);

private:
    bool isEligible(const CandidateEvent& candidate, const QDateTime& now, const std::optional<QUuid>& keeping) const;

    Weights weights_;
    PreferenceWeights userPreferenceWeights_;
    QHash<QString, RepetitionRecord> repetition_;
};

} // namespace larkspire
