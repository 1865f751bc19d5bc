#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

#include <cmath>
#include <optional>
#include <type_traits>

namespace larkspire {

// Reads an optional text, yes/no or number field of a service's JSON answer:
// a missing or null field leaves `field` empty and is fine, a field of
// another kind (or a number that is not finite) makes the answer malformed.
template <typename T>
bool readOptionalJsonField(const QJsonObject& object, QLatin1StringView key, std::optional<T>& field)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        return true;
    }
    if constexpr (std::is_same_v<T, QString>) {
        if (!value.isString()) {
            return false;
        }
        field = value.toString();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.isBool()) {
            return false;
        }
        field = value.toBool();
    } else {
        if (!value.isDouble() || !std::isfinite(value.toDouble())) {
            return false;
        }
        field = value.toDouble();
    }
    return true;
}

} // namespace larkspire
