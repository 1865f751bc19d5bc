#pragma once

// One logical service of the keychain vault, such as
// "com.tamberlowen.Larkspire.integrations": what features hold. Creating one
// touches no keychain.

#include "Core/Keychain/KeychainFailure.h"
#include "Core/Keychain/KeychainStoring.h"
#include "Platform/SecretStore.h"

#include <QString>

namespace larkspire {

class KeychainVault;

class LocalKeychain final : public KeychainStoring {
public:
    using Failure = KeychainFailure;

    static constexpr int maximumSecretBytes = 16384;

    LocalKeychain(QString service, KeychainVault& vault);

    const QString& service() const { return service_; }
    KeychainVault& vault() const { return *vault_; }

    std::optional<QString> read(const QString& account) override;
    // Refuses (status -50) an empty account and a secret that is empty, longer
    // than 16,384 UTF-8 bytes or holds a line break.
    void save(const QString& secret, const QString& account) override;
    void saveTyped(const QString& secret, const QString& account) override;
    void remove(const QString& account) override;

private:
    void save(const QString& secret, const QString& account, SecretPrompt prompt);

    QString service_;
    KeychainVault* vault_;
};

} // namespace larkspire
