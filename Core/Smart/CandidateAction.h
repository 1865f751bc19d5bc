#pragma once

// An action offered with a Smart suggestion. The receiver dispatches on `id`, a
// snake_case identifier ("complete_reminder"), by exact comparison against its
// own fixed list; an id it does not know does nothing.
//
// Coded as a JSON object with the keys "id", "title" and "isDestructive", the
// form in which the Smart endpoint returns its best action. Decoding requires
// all three with the right types and ignores extra keys.

#include <QJsonObject>
#include <QString>

#include <optional>

namespace larkspire {

struct CandidateAction {
    QString id;
    QString title;
    bool isDestructive = false;

    bool operator==(const CandidateAction&) const = default;

    QJsonObject toJson() const;
    static std::optional<CandidateAction> fromJson(const QJsonObject& object);
};

} // namespace larkspire
