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

SmartClientIdentity SmartClientIdentity::current(UserDefaults& defaults, const std::optional<QString>& appVersion,
    const std::optional<QString>& appBuild, KeychainStoring& keychain)
{
    const auto identity = [&](const QString& id) {
        return SmartClientIdentity {
            id, appVersion.value_or(QStringLiteral("unknown")), appBuild.value_or(QStringLiteral("unknown"))};
    };
    const QString idKey = QString::fromLatin1(defaultsKey);
    const QString flagKey = QString::fromLatin1(migratedKey);
    const auto storedCopy = [&]() -> std::optional<QString> {
        const QVariant value = defaults.storedValue(idKey);
        return value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt;
    };

    std::optional<QString> keychainID;
    try {
        keychainID = keychain.read(QString::fromLatin1(keychainAccount));
    } catch (const KeychainFailure&) {
        if (const std::optional<QString> copy = storedCopy(); isValidInstallID(copy)) {
            return identity(*copy);
        }
    }
    const std::optional<QString> copy = storedCopy();
    if (isValidInstallID(keychainID)) {
        if (copy != keychainID) {
            defaults.setValue(idKey, *keychainID);
        }
        defaults.setValue(flagKey, true);
        return identity(*keychainID);
    }
    if (isValidInstallID(copy) && !defaults.boolValue(flagKey)) {
        if (saved(keychain, *copy)) {
            defaults.setValue(flagKey, true);
        }
        return identity(*copy);
    }
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    defaults.setValue(idKey, made);
    if (saved(keychain, made)) {
        defaults.setValue(flagKey, true);
    }
    return identity(made);
}

} // namespace larkspire
