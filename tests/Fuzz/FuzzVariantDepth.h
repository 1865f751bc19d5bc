#pragma once

// How deeply maps and lists nest in a decoded value: 0 for a plain value, 1 for
// a map or list of plain values.

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace larkspire {

inline int fuzzVariantDepth(const QVariant& value)
{
    int inner = -1;
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        for (const QVariant& member : value.toMap()) {
            inner = std::max(inner, fuzzVariantDepth(member));
        }
    } else if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        for (const QVariant& element : value.toList()) {
            inner = std::max(inner, fuzzVariantDepth(element));
        }
    } else {
        return 0;
    }
    return std::max(inner, 0) + 1;
}

} // namespace larkspire
