/*
 * Picks the winning suggestion in two passes over the same list: the first finds out whether an
 * eligible critical candidate exists, the second scores what that leaves and keeps the best.
 * Choosing is const and records nothing, so a showing has to be reported through recordShown()
 * before cooldown and repetition penalty can act on it. Times come in as arguments and no clock is
 * read, so the same state and arguments give the same winner.
 */
#include "Core/Smart/PriorityEngine.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return static_cast<double>(from.msecsTo(to)) / 1000.0;
}

// Clamps to 0...1; a value that is not a number counts as 0.
double unitClamp(double value)
{
    // Written as a negated comparison because NaN compares false with everything and so takes this
    // branch too.
    if (!(value > 0)) {
        return 0;
    }
    return std::min(value, 1.0);
}

// Clamps to −1...1; a value that is not a number counts as −1.
double signedUnitClamp(double value)
{
    if (!(value > -1)) {
        return -1;
    }
    return std::min(value, 1.0);
}

} // namespace

PriorityEngine::PriorityEngine(std::optional<Weights> weights, PreferenceWeights userPreferenceWeights)
    : weights_(weights.value_or(Weights::standard())), userPreferenceWeights_(std::move(userPreferenceWeights))
{
}

bool PriorityEngine::isRankable(const CandidateEvent& candidate)
{
    return std::isfinite(candidate.deterministicPriority);
}

bool PriorityEngine::isEligible(
    const CandidateEvent& candidate, const QDateTime& now, const std::optional<QUuid>& keeping) const
{
    // The bound is inclusive: a candidate expiring exactly at `now` is already out.
    if (candidate.expiresAt && *candidate.expiresAt <= now) {
        return false;
    }
    if (!isRankable(candidate)) {
        return false;
    }
    // Tested after expiry and finiteness, so the kept candidate is spared the cooldown alone and
    // still drops out once it expires.
    if (keeping && candidate.id == *keeping) {
        return true;
    }
    if (!candidate.contentHash) {
        return true;
    }
    const auto record = repetition_.constFind(*candidate.contentHash);
    if (record == repetition_.cend() || !record->lastShown) {
        return true;
    }
    const double cooldown
        = candidate.overrideClass == OverrideClass::critical ? weights_.criticalCooldown : weights_.cooldown;
    // With the standard weights, content shown at 12:00:00 is eligible again at 12:05:00, or at
    // 12:01:00 for a critical candidate.
    return secondsBetween(*record->lastShown, now) >= cooldown;
}

double PriorityEngine::score(const CandidateEvent& candidate, const QDateTime& now) const
{
    double semantic = 0;
    if (candidate.semanticPriority) {
        const double s = unitClamp(*candidate.semanticPriority);
        const double c = unitClamp(candidate.confidence.value_or(1.0));
        // At the standard weight of 24, a judgement of 0.5 with confidence 0.8 adds 0.8 × 12 =
        // 9.6.
        semantic = c * (s * weights_.semantic);
    }

    // A creation time after `now` counts as age 0, so the bonus cannot exceed its weight.
    const double age = std::max(secondsBetween(candidate.createdAt, now), 0.0);
    // At the standard values the bonus is 12 at age 0 and 12/e, about 4.4, at 90 seconds. The
    // floor of 1 keeps the division defined for a zero setting.
    const double recency = weights_.recency * std::exp(-age / std::max(weights_.recencyHalfLife, 1.0));

    double preference = 0;
    const auto weight = userPreferenceWeights_.constFind(candidate.module);
    if (weight != userPreferenceWeights_.cend()) {
        preference = signedUnitClamp(*weight) * weights_.userPreference;
    }

    double repetition = 0;
    if (candidate.contentHash) {
        const auto record = repetition_.constFind(*candidate.contentHash);
        if (record != repetition_.cend()) {
            // The standard weights charge 18, 36 and 54 for the first three showings and 60 from
            // the fourth on.
            repetition = std::min(weights_.repetitionPenaltyPerShow * record->showCount, weights_.maxRepetitionPenalty);
        }
    }

    return candidate.deterministicPriority + semantic + recency + preference - repetition;
}

std::optional<CandidateEvent> PriorityEngine::activeCandidate(
    const QList<CandidateEvent>& candidates, const QDateTime& now, const std::optional<QUuid>& keeping) const
{
    bool criticalOnly = false;
    for (const auto& candidate : candidates) {
        // Eligibility belongs to this test: a critical candidate that has expired or is cooling
        // down must not shut out the others.
        if (candidate.overrideClass == OverrideClass::critical && isEligible(candidate, now, keeping)) {
            criticalOnly = true;
            break;
        }
    }

    const CandidateEvent* best = nullptr;
    double bestScore = 0;
    for (const auto& candidate : candidates) {
        if (criticalOnly && candidate.overrideClass != OverrideClass::critical) {
            continue;
        }
        if (!isEligible(candidate, now, keeping)) {
            continue;
        }
        const double candidateScore = score(candidate, now);
        // Weights can still make the sum non-finite. A NaN is neither greater nor smaller than
        // another score and would fall through to the tie-break.
        if (!std::isfinite(candidateScore)) {
            continue;
        }
        if (!best || candidateScore > bestScore) {
            best = &candidate;
            bestScore = candidateScore;
            continue;
        }
        if (candidateScore < bestScore) {
            continue;
        }
        // Equal scores: the later candidate wins, then the smaller id string.
        if (best->createdAt < candidate.createdAt
            || (best->createdAt == candidate.createdAt && candidate.canonicalID() < best->canonicalID())) {
            best = &candidate;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return *best;
}

void PriorityEngine::recordShown(const CandidateEvent& candidate, const QDateTime& at)
{
    if (!candidate.contentHash) {
        return;
    }
    // The first showing of a key creates its record here, with a count of 0.
    auto& record = repetition_[*candidate.contentHash];
    record.lastShown = at;
    record.showCount += 1;
}

std::optional<PriorityEngine::RepetitionRecord> PriorityEngine::repetitionRecord(const QString& contentHash) const
{
    const auto record = repetition_.constFind(contentHash);
    if (record == repetition_.cend()) {
        return std::nullopt;
    }
    return *record;
}

} // namespace larkspire
