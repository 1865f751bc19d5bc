/*
 * Settles on one install id from two stores, the keychain and the user defaults. Reading the
 * defaults, deciding, and writing back are separate steps that must run in that order, and they
 * hand each other plain values, so the deciding step never touches the defaults. An id read from
 * either store counts only when it has the form of a UUID.
 */
#include "SmartClientIdentity.h"

#include "Core/Keychain/KeychainFailure.h"
#include "Core/Keychain/KeychainStoring.h"
#include "Platform/UserDefaults.h"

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

// Checked by hand: a regular expression would bring the expression engine's
// compiler into memory at every start, for this one check.
bool SmartClientIdentity::isValidInstallID(const std::optional<QString>& text)
{
    constexpr qsizetype canonicalLength = 36;
    if (!text || text->size() != canonicalLength) {
        return false;
    }
    for (qsizetype at = 0; at < canonicalLength; ++at) {
        const char16_t c = text->at(at).unicode();
        const bool isHyphenPlace = at == 8 || at == 13 || at == 18 || at == 23;
        const bool isHexDigit = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        // The groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 13, 18 and 23; every other
        // place must be a hex digit of either case.
        if (isHyphenPlace ? c != u'-' : !isHexDigit) {
            return false;
        }
    }
    return true;
}

SmartClientIdentity::StoredCopy SmartClientIdentity::storedCopy(const UserDefaults& defaults)
{
    const QVariant value = defaults.storedValue(QString::fromLatin1(defaultsKey));
    // A value of another type counts as no id, where toString() alone might have converted it.
    return {value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt,
        defaults.boolValue(QString::fromLatin1(migratedKey))};
}

SmartClientIdentity::Resolution SmartClientIdentity::resolve(const StoredCopy& stored, KeychainStoring& keychain)
{
    std::optional<QString> keychainID;
    try {
        keychainID = keychain.read(QString::fromLatin1(keychainAccount));
    } catch (const KeychainFailure&) {
        // A keychain that cannot be read proves nothing about its id, so the stored copy serves
        // and nothing is written. Without a valid copy the code goes on to make a new id.
        if (isValidInstallID(stored.installID)) {
            return {*stored.installID, std::nullopt, std::nullopt};
        }
    }
    if (isValidInstallID(keychainID)) {
        // A missing copy also differs from the keychain's id, so it is filled in here.
        return {*keychainID, stored.installID != keychainID ? keychainID : std::nullopt, true};
    }
    if (isValidInstallID(stored.installID) && !stored.isMigrated) {
        // When the save fails the flag stays unset, and the next resolve() tries the move again.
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
