/*
 * Converts the vault's document to JSON bytes and back, and builds the keys of its migrated set.
 * Decoding is all or nothing: one value of the wrong type rejects the whole document, so a caller
 * never gets a partly filled one.
 */
#include "Core/Keychain/KeychainVaultContents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace larkspire {

QString KeychainVaultContents::migrationKey(const QString& service, const QString& account)
{
    // The separator keeps pairs apart that would otherwise join to the same text: "ab" with "c"
    // gives "ab\nc", "a" with "bc" gives "a\nbc".
    return service + QLatin1Char('\n') + account;
}

QByteArray KeychainVaultContents::toJson() const
{
    QJsonObject services;
    for (auto service = entries.cbegin(); service != entries.cend(); ++service) {
        QJsonObject accounts;
        for (auto account = service->cbegin(); account != service->cend(); ++account) {
            accounts.insert(account.key(), account.value());
        }
        services.insert(service.key(), accounts);
    }
    // A QSet has no stable iteration order; sorted, the same set gives the same list in each
    // write.
    QStringList keys(migrated.cbegin(), migrated.cend());
    keys.sort();
    return QJsonDocument(QJsonObject {{"entries", services}, {"migrated", QJsonArray::fromStringList(keys)}})
        .toJson(QJsonDocument::Compact);
}

std::optional<KeychainVaultContents> KeychainVaultContents::fromJson(const QByteArray& json)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Empty data is a parse error as well, so it yields none and not an empty document.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    if (!root.value("entries").isObject() || !root.value("migrated").isArray()) {
        return std::nullopt;
    }
    KeychainVaultContents contents;
    const QJsonObject services = root.value("entries").toObject();
    for (auto service = services.constBegin(); service != services.constEnd(); ++service) {
        if (!service.value().isObject()) {
            return std::nullopt;
        }
        const QJsonObject accounts = service.value().toObject();
        // The subscript creates the service even if its object is empty, so {"a": {}} decodes to
        // "a" with no accounts.
        QMap<QString, QString>& stored = contents.entries[service.key()];
        for (auto account = accounts.constBegin(); account != accounts.constEnd(); ++account) {
            if (!account.value().isString()) {
                return std::nullopt;
            }
            stored.insert(account.key(), account.value().toString());
        }
    }
    for (const QJsonValue& key : root.value("migrated").toArray()) {
        if (!key.isString()) {
            return std::nullopt;
        }
        contents.migrated.insert(key.toString());
    }
    return contents;
}

} // namespace larkspire
