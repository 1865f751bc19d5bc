#pragma once

// A Smart suggestion: where it comes from, what it says, the action it offers
// and the numbers from which PriorityEngine ranks it against the others.
// An immutable value, equal field by field.

#include "Core/Smart/CandidateAction.h"
#include "Core/Smart/EventKind.h"
#include "Core/Smart/ModuleID.h"
#include "Core/Smart/OverrideClass.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace larkspire {

struct CandidateEvent {
    QUuid id;
    ModuleID module = ModuleID::clipboard;
    EventKind kind = EventKind::observation;
    QDateTime createdAt;
    // No longer eligible from this moment on; absent: never expires.
    std::optional<QDateTime> expiresAt;
    // Base score from the raising feature's fixed rules; must be finite.
    double deterministicPriority = 0;
    // Smart judgement in 0...1, absent when no judgement was made.
    std::optional<double> semanticPriority;
    // Confidence of that judgement in 0...1; absent counts as full confidence.
    std::optional<double> confidence;
    OverrideClass overrideClass = OverrideClass::low;
    QString title;
    std::optional<QString> detail;
    std::optional<CandidateAction> action;
    // Showings are counted per content key; absent: never penalised or cooled down.
    std::optional<QString> contentHash;

    bool operator==(const CandidateEvent&) const = default;

    // The upper-case hyphenated form of `id`, the last tie-break of the ranking.
    QString canonicalID() const { return id.toString(QUuid::WithoutBraces).toUpper(); }
};

} // namespace larkspire
