#pragma once

// Secrets on the freedesktop Secret Service (GNOME Keyring, KWallet and
// others) through libsecret. Items carry this application's schema name
// ("com.tamberlowen.Larkspire.Keychain") and the attributes "service" and
// "account"; every search and deletion matches the schema name too, so items
// of other applications are never read or deleted. New items go into the
// default collection.
//
// Without SecretPrompt::allowed nothing unlocks or creates a collection: a
// locked item, and a save while the default collection is locked or missing,
// are reported as interactionNotAllowed, never as a missing item. With it the
// keyring may ask the user to unlock, or for a new keyring's password where
// there is no default collection; a save that ends without one (the prompt
// dismissed, or no prompt could be shown) is reported as userCanceled.
//
// A Secret Service may hold its bus name and never answer; each call then
// waits for the bus's answer limit (25 s), several of them for one operation.
// close() cancels what is asked, so a program that ends does not wait.

#include "Platform/SecretStore.h"

struct _GCancellable;

namespace larkspire {

class LibsecretSecretStore final : public SecretStore {
public:
    static constexpr const char* schemaName = "com.tamberlowen.Larkspire.Keychain";

    LibsecretSecretStore();
    LibsecretSecretStore(const LibsecretSecretStore&) = delete;
    LibsecretSecretStore& operator=(const LibsecretSecretStore&) = delete;
    ~LibsecretSecretStore() override;

    Lookup find(const QString& service, const QString& account, SecretPrompt prompt) override;
    qint32 store(
        const QString& service, const QString& account, const QByteArray& secret, SecretPrompt prompt) override;
    qint32 remove(const QString& service, const QString& account) override;
    qint32 removeAll(const QString& service) override;
    void close() override;

private:
    // Cancelled by close(); every call is asked with it.
    _GCancellable* closing_;
};

} // namespace larkspire
