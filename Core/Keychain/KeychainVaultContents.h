#pragma once

// The document kept in the vault item: secrets by logical service and
// account, and the (service, account) pairs whose older per-service items
// need no import any more.

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace larkspire {

struct KeychainVaultContents {
    QMap<QString, QMap<QString, QString>> entries;
    QSet<QString> migrated; // "<service>\n<account>"

    static QString migrationKey(const QString& service, const QString& account);

    // Compact JSON: {"entries": {service: {account: secret}}, "migrated": [key, ...]}.
    QByteArray toJson() const;
    // None unless both members are there with exactly those shapes.
    static std::optional<KeychainVaultContents> fromJson(const QByteArray& json);

    bool operator==(const KeychainVaultContents&) const = default;
};

} // namespace larkspire
