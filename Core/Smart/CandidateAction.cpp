/*
 * Converts a suggested action to and from a JSON object; both directions spell the same three
 * keys, which have to change together.
 */
#include "Core/Smart/CandidateAction.h"

namespace larkspire {

QJsonObject CandidateAction::toJson() const
{
    return QJsonObject {
        {QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("isDestructive"), isDestructive}};
}

std::optional<CandidateAction> CandidateAction::fromJson(const QJsonObject& object)
{
    const auto id = object.value(QStringLiteral("id"));
    const auto title = object.value(QStringLiteral("title"));
    const auto isDestructive = object.value(QStringLiteral("isDestructive"));
    // A missing key gives an undefined value, which fails its type test like a wrong type.
    if (!id.isString() || !title.isString() || !isDestructive.isBool()) {
        return std::nullopt;
    }
    return CandidateAction {id.toString(), title.toString(), isDestructive.toBool()};
}

} // namespace larkspire
