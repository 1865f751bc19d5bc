#pragma once

// Secrets on the freedesktop Secret Service (GNOME Keyring, KWallet and
// others) through libsecret. Items carry this application's schema name
// ("com.tamberlowen.Larkspire.Keychain") and the attributes "service" and
// "account"; every search and deletion matches the schema name too, so items
// of other applications are never read or deleted. New items go into the
// default collection; where there is none, the keyring asks the user for a
// new one's password, and a store that ends without one (the prompt
// dismissed, or no prompt could be shown) is reported as userCanceled. A
// locked collection is reported as interactionNotAllowed, never as a missing
// item.

#include "Platform/SecretStore.h"

namespace larkspire {

class LibsecretSecretStore final : public SecretStore {
public:
    static constexpr const char* schemaName = "com.tamberlowen.Larkspire.Keychain";

    Lookup find(const QString& service, const QString& account) override;
    qint32 store(const QString& service, const QString& account, const QByteArray& secret) override;
    qint32 remove(const QString& service, const QString& account) override;
    qint32 removeAll(const QString& service) override;
};

} // namespace larkspire
