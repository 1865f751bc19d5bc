#pragma once

// One answer of the Smart endpoint: the kind of text it judged, the action it
// proposes and its scores, nominally in 0...1. Stored in the decision cache
// as a JSON object under the record's own member names.

#include "SmartProviderState.h"

#include "Core/Smart/CandidateAction.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace larkspire {

struct SmartDecision {
    std::optional<QString> semanticType;
    std::optional<CandidateAction> bestAction;
    std::optional<double> confidence;
    std::optional<double> attention;
    std::optional<double> actionability;
    std::optional<QString> questionSchemaVersion;
    std::optional<double> semanticPriority;
    std::optional<SmartProviderState> providerState;

    bool operator==(const SmartDecision&) const = default;

    // The priority a candidate takes from the decision: the semantic priority,
    // else the attention, else the confidence, times the actionability and the
    // confidence, held to 0...1; none when the three are absent.
    std::optional<double> normalizedSemanticPriority() const;

    QJsonObject toJson() const;
    // None when a member has the wrong type or the provider state is not one of the three.
    static std::optional<SmartDecision> fromJson(const QJsonObject& object);
};

} // namespace larkspire
