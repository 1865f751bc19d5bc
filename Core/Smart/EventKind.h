#pragma once

// What sort of news a Smart suggestion is. An observation without any action is
// information only, which the Smart activity ranks below the others.

#include <QString>

#include <optional>

namespace larkspire {

enum class EventKind {
    observation,
    suggestion,
    alert,
    milestone,
};

QString rawValue(EventKind kind);
std::optional<EventKind> eventKindFromRawValue(const QString& raw);

} // namespace larkspire
