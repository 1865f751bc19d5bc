#pragma once

// The application's only path to the system's secret store. Every secret
// lives in one item (service "com.tamberlowen.Larkspire.vault", account "v1")
// whose data is a JSON document of services, accounts and secrets. Older
// releases kept one item per service and account; such an item is imported
// the first time its pair is read, and deleted when the vault deletes the pair.
//
// The item is read at most once per process and then served from memory.
// The store is written only when there is something to keep: a saved secret,
// an imported older item, a removal from a vault item that exists. A read that
// finds nothing is remembered in memory only, so that a desktop whose keyring
// has no default collection is not asked to make one (its password prompt
// holds the pointer) before anything is saved.
//
// Only save() with SecretPrompt::allowed, for a secret the user has just
// typed, may have the keyring ask them anything (to unlock it, or to make a
// default one); every other operation that would need that fails as
// interactionNotAllowed. A store that is locked or not running fails the
// operation and is asked again by the next one; so does a prompt the user
// cancelled, which fails only the operation that asked (the next secret they
// type asks again). Only an item that does not decode is a lasting failure,
// and that item is never overwritten. There is no fallback: without a secret store
// nothing is kept anywhere.
//
// Every operation holds the vault's lock, store calls included, and throws
// KeychainFailure.

#include "Core/Keychain/KeychainVaultContents.h"
#include "Platform/SecretStore.h"

#include <QString>

#include <mutex>
#include <optional>

namespace larkspire {

class KeychainVault {
public:
    static constexpr const char* vaultService = "com.tamberlowen.Larkspire.vault";
    static constexpr const char* vaultAccount = "v1";

    // The program has one, on the store the composition root gives it.
    explicit KeychainVault(SecretStore& store);

    std::optional<QString> read(const QString& service, const QString& account);
    void save(const QString& secret, const QString& service, const QString& account,
        SecretPrompt prompt = SecretPrompt::never);
    void remove(const QString& service, const QString& account);
    void removeAll(const QString& service);

private:
    KeychainVaultContents& loadedContents(const QString& service, SecretPrompt prompt = SecretPrompt::never);
    void persist(const KeychainVaultContents& contents, SecretPrompt prompt = SecretPrompt::never);
    // Persists where the vault item exists; else keeps the change in memory.
    void persistRemoval(KeychainVaultContents contents);
    // Throws unless `status` is success.
    void check(qint32 status);
    std::optional<QString> readLegacyItem(const QString& service, const QString& account);

    SecretStore& store_;
    std::mutex lock_;
    std::optional<KeychainVaultContents> contents_;
    bool existsOnDisk_ = false;
    std::optional<qint32> loadFailure_;
};

} // namespace larkspire
