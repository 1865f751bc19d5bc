/*
 * Reads and writes a decision as JSON and folds its scores into one priority. Absent members are
 * left out on writing and come back as none, so a missing score stays distinct from a score of
 * zero. Reading is all or nothing: the first member that does not fit discards the decision.
 */
#include "SmartDecision.h"

#include <algorithm>
#include <type_traits>

namespace larkspire {
namespace {

// A missing or null member is none; a member of another type fails the whole object.
template <typename T> bool readMember(const QJsonObject& object, const QString& key, std::optional<T>& into)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        into.reset();
        return true;
    }
    // Chosen at compile time: double takes a JSON number, any other T is read as a string. A
    // member of a third type needs its own branch.
    if constexpr (std::is_same_v<T, double>) {
        if (!value.isDouble()) {
            return false;
        }
        into = value.toDouble();
    } else {
        if (!value.isString()) {
            return false;
        }
        into = value.toString();
    }
    return true;
}

} // namespace

// Confidence counts twice when it is also the base: 0.8 alone gives 0.8 × 1 × 0.8 = 0.64. With
// attention 0.9, actionability 0.5 and confidence 0.8 the result is 0.36. An absent factor counts
// as 1 and so changes nothing.
std::optional<double> SmartDecision::normalizedSemanticPriority() const
{
    std::optional<double> base = semanticPriority;
    if (!base) {
        base = attention;
    }
    if (!base) {
        base = confidence;
    }
    if (!base) {
        return std::nullopt;
    }
    const double value = *base * actionability.value_or(1) * confidence.value_or(1);
    // Written as a negation so that NaN, for which each comparison is false, also ends as 0 and
    // does not reach std::min().
    if (!(value > 0)) {
        return 0.0;
    }
    return std::min(value, 1.0);
}

QJsonObject SmartDecision::toJson() const
{
    QJsonObject object;
    if (semanticType) {
        object.insert(QStringLiteral("semanticType"), *semanticType);
    }
    if (bestAction) {
        object.insert(QStringLiteral("bestAction"), bestAction->toJson());
    }
    const auto number = [&object](const char* key, const std::optional<double>& value) {
        if (value) {
            object.insert(QLatin1StringView(key), *value);
        }
    };
    number("confidence", confidence);
    number("attention", attention);
    number("actionability", actionability);
    if (questionSchemaVersion) {
        object.insert(QStringLiteral("questionSchemaVersion"), *questionSchemaVersion);
    }
    number("semanticPriority", semanticPriority);
    if (providerState) {
        object.insert(QStringLiteral("providerState"), rawValue(*providerState));
    }
    return object;
}

std::optional<SmartDecision> SmartDecision::fromJson(const QJsonObject& object)
{
    SmartDecision decision;
    if (!readMember(object, QStringLiteral("semanticType"), decision.semanticType)
        || !readMember(object, QStringLiteral("confidence"), decision.confidence)
        || !readMember(object, QStringLiteral("attention"), decision.attention)
        || !readMember(object, QStringLiteral("actionability"), decision.actionability)
        || !readMember(object, QStringLiteral("questionSchemaVersion"), decision.questionSchemaVersion)
        || !readMember(object, QStringLiteral("semanticPriority"), decision.semanticPriority)) {
        return std::nullopt;
    }
    const QJsonValue action = object.value(QStringLiteral("bestAction"));
    if (!action.isUndefined() && !action.isNull()) {
        if (!action.isObject()) {
            return std::nullopt;
        }
        // An action object that cannot be parsed fails the decision; it is not read as a decision
        // without an action.
        decision.bestAction = CandidateAction::fromJson(action.toObject());
        if (!decision.bestAction) {
            return std::nullopt;
        }
    }
    // The state is read as text first, since readMember() handles only numbers and strings, and is
    // then mapped to its enum value.
    std::optional<QString> state;
    if (!readMember(object, QStringLiteral("providerState"), state)) {
        return std::nullopt;
    }
    if (state) {
        decision.providerState = fromRawValue<SmartProviderState>(*state);
        if (!decision.providerState) {
            return std::nullopt;
        }
    }
    return decision;
}

} // namespace larkspire
