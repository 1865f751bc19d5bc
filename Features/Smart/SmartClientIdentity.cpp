#include "SmartClientIdentity.h"

#include "Core/Keychain/KeychainFailure.h"
#include "Core/Keychain/KeychainStoring.h"
#include "Platform/UserDefaults.h"

#include <QRegularExpression>
#include <QUuid>

namespace larkspire {
namespace {

bool saved(KeychainStoring& keychain, const QString& id)
{
    try {
        keychain.save(id, QString::fromLatin1(SmartClientIdentity::keychainAccount));
        return true;
    } catch (const KeychainFailure&) {
        return false;
    }
}

} // namespace

bool SmartClientIdentity::isValidInstallID(const std::optional<QString>& text)
{
    static const QRegularExpression canonical(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return text && canonical.match(*text).hasMatch();
}

SmartClientIdentity::StoredCopy SmartClientIdentity::storedCopy(const UserDefaults& defaults)
{
    const QVariant value = defaults.storedValue(QString::fromLatin1(defaultsKey));
    return {value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt,
        defaults.boolValue(QString::fromLatin1(migratedKey))};
}

SmartClientIdentity::Resolution SmartClientIdentity::resolve(const StoredCopy& stored, KeychainStoring& keychain)
{
    std::optional<QString> keychainID;
    try {
        keychainID = keychain.read(QString::fromLatin1(keychainAccount));
    } catch (const KeychainFailure&) {
        if (isValidInstallID(stored.installID)) {
            return {*stored.installID, std::nullopt, std::nullopt};
        }
    }
    if (isValidInstallID(keychainID)) {
        return {*keychainID, stored.installID != keychainID ? keychainID : std::nullopt, true};
    }
    if (isValidInstallID(stored.installID) && !stored.isMigrated) {
        return {
            *stored.installID, std::nullopt, saved(keychain, *stored.installID) ? std::optional(true) : std::nullopt};
    }
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    return {made, made, saved(keychain, made) ? std::optional(true) : std::nullopt};
}

void SmartClientIdentity::apply(const Resolution& resolution, UserDefaults& defaults)
{
    if (resolution.storedCopy) {
        defaults.setValue(QString::fromLatin1(defaultsKey), *resolution.storedCopy);
    }
    if (resolution.isMigrated) {
        defaults.setValue(QString::fromLatin1(migratedKey), *resolution.isMigrated);
    }
}

} // namespace larkspire
