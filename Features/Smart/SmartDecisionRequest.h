#pragma once

// A question put to the Smart client: a short text the user produced, the
// application it came from, and the content kinds recognised locally.

#include "Core/Smart/LocalHint.h"

#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

struct SmartDecisionRequest {
    QString text;
    std::optional<QString> sourceApp;
    QList<LocalHint> localHints;

    bool operator==(const SmartDecisionRequest&) const = default;
};

} // namespace larkspire
