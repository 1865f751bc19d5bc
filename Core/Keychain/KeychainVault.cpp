/*
 * Keeps one decoded document of secrets in contents_ and serves the public operations from it.
 * Each of them takes lock_, gets the document through loadedContents, which asks the store only
 * while nothing is cached, and works on a copy. The copy goes through persist or persistRemoval,
 * and a write the store refuses throws before the cached document is replaced. Reading also falls
 * back to an older item of the pair, with the migrated set deciding whether that is still to be
 * tried.
 */
#include "Core/Keychain/KeychainVault.h"

#include "Core/Keychain/KeychainFailure.h"
#include "Foundation/Logging.h"
#include "Platform/SecretStore.h"

#include <QStringDecoder>

namespace larkspire {

LARKSPIRE_LOGGER(lcKeychainVault, "larkspire.core.keychain")

KeychainVault::KeychainVault(SecretStore& store) : store_(store)
{
}

// The caller must already hold lock_, which is not recursive. The reference points into contents_
// itself, so a later assignment to contents_ changes what the caller sees through it.
KeychainVaultContents& KeychainVault::loadedContents(const QString& service, SecretPrompt prompt)
{
    // A logical service named like the vault item would read or delete the vault item itself.
    if (service.isEmpty() || service == QLatin1String(vaultService)) {
        throw KeychainFailure(KeychainStatus::invalidParameter);
    }
    if (contents_) {
        return *contents_;
    }
    if (loadFailure_) {
        throw KeychainFailure(*loadFailure_);
    }
    const SecretStore::Lookup lookup
        = store_.find(QString::fromLatin1(vaultService), QString::fromLatin1(vaultAccount), prompt);
    // existsOnDisk_ stays false here, which is what later keeps a removal from creating the vault
    // item.
    if (lookup.status == KeychainStatus::itemNotFound) {
        contents_ = KeychainVaultContents {};
        return *contents_;
    }
    // Locked, unreachable or a cancelled prompt is not remembered as a failed
    // load (an undecodable item is): on Linux the Secret Service often starts,
    // or its keyring is unlocked, after the program, and a user who said no to
    // one prompt may say yes to the next, so the next operation asks again.
    check(lookup.status);
    std::optional<KeychainVaultContents> decoded = KeychainVaultContents::fromJson(lookup.secret);
    if (!decoded) {
        qCCritical(lcKeychainVault) << "The vault item does not decode; it is left as it is";
        loadFailure_ = KeychainStatus::unableToDecode;
        throw KeychainFailure(*loadFailure_);
    }
    existsOnDisk_ = true;
    contents_ = std::move(decoded);
    return *contents_;
}

void KeychainVault::check(qint32 status)
{
    if (status == KeychainStatus::userCanceled) {
        qCWarning(lcKeychainVault) << "The keyring's prompt was cancelled: nothing was kept";
    }
    if (status != KeychainStatus::success) {
        throw KeychainFailure(status);
    }
}

void KeychainVault::persist(const KeychainVaultContents& contents, SecretPrompt prompt)
{
    // check throws before the two assignments, so after a refused write memory still holds the
    // document from before the change.
    check(
        store_.store(QString::fromLatin1(vaultService), QString::fromLatin1(vaultAccount), contents.toJson(), prompt));
    existsOnDisk_ = true;
    contents_ = contents;
}

void KeychainVault::persistRemoval(KeychainVaultContents contents)
{
    if (existsOnDisk_) {
        persist(contents);
    } else {
        contents_ = std::move(contents);
    }
}

std::optional<QString> KeychainVault::readLegacyItem(const QString& service, const QString& account)
{
    const SecretStore::Lookup lookup = store_.find(service, account, SecretPrompt::never);
    if (lookup.status == KeychainStatus::itemNotFound) {
        return std::nullopt;
    }
    check(lookup.status);
    // Stateless makes a sequence cut off at the end an error instead of input held back for a next
    // call: data ending in a lone 0xC3 byte is refused, not shortened.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(lookup.secret);
    if (decoder.hasError()) {
        throw KeychainFailure(KeychainStatus::unableToDecode);
    }
    return text;
}

std::optional<QString> KeychainVault::read(const QString& service, const QString& account)
{
    const std::lock_guard guard(lock_);
    KeychainVaultContents& contents = loadedContents(service);
    const auto stored = contents.entries.constFind(service);
    if (stored != contents.entries.cend() && stored->contains(account)) {
        return stored->value(account);
    }
    const QString key = KeychainVaultContents::migrationKey(service, account);
    // An imported, saved or removed pair has its key here, so an older item cannot bring back a
    // secret that was since removed.
    if (contents.migrated.contains(key)) {
        return std::nullopt;
    }
    // A throw leaves the pair unmarked, so the next read looks for the older item again.
    const std::optional<QString> legacy = readLegacyItem(service, account);
    KeychainVaultContents updated = contents;
    updated.migrated.insert(key);
    if (!legacy) {
        // Nothing to keep: the lookup is remembered for this run only.
        contents_ = std::move(updated);
        return std::nullopt;
    }
    updated.entries[service].insert(account, *legacy);
    try {
        persist(updated);
    } catch (const KeychainFailure& failure) {
        // Kept in memory all the same, so the import is not repeated in this process.
        qCWarning(lcKeychainVault) << "Could not write an imported secret to the vault:" << failure.status();
        contents_ = std::move(updated);
    }
    return legacy;
}

void KeychainVault::save(const QString& secret, const QString& service, const QString& account, SecretPrompt prompt)
{
    const std::lock_guard guard(lock_);
    // Changed as a copy: if persist throws, reads go on returning the former secret.
    KeychainVaultContents updated = loadedContents(service, prompt);
    updated.entries[service].insert(account, secret);
    updated.migrated.insert(KeychainVaultContents::migrationKey(service, account));
    persist(updated, prompt);
}

void KeychainVault::remove(const QString& service, const QString& account)
{
    const std::lock_guard guard(lock_);
    KeychainVaultContents updated = loadedContents(service);
    if (auto stored = updated.entries.find(service); stored != updated.entries.end()) {
        stored->remove(account);
        // A service without accounts is dropped, so removing its last account leaves no empty map
        // in the document.
        if (stored->isEmpty()) {
            updated.entries.erase(stored);
        }
    }
    updated.migrated.insert(KeychainVaultContents::migrationKey(service, account));
    // Comes before the older item is deleted: if writing the vault throws, that item is left
    // untouched too.
    persistRemoval(std::move(updated));
    store_.remove(service, account);
}

void KeychainVault::removeAll(const QString& service)
{
    const std::lock_guard guard(lock_);
    KeychainVaultContents updated = loadedContents(service);
    // Runs before the service is taken out of entries, which is where the account names come from.
    for (const QString& account : updated.entries.value(service).keys()) {
        updated.migrated.insert(KeychainVaultContents::migrationKey(service, account));
    }
    updated.entries.remove(service);
    persistRemoval(std::move(updated));
    store_.removeAll(service);
}

} // namespace larkspire
