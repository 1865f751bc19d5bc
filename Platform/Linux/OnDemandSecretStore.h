#pragma once

// The Secret Service's store from the keychain module, loaded on the first
// question to the keyring rather than at start-up (libsecret and libgcrypt
// cost the program a part of its start-up and a megabyte). Without the module
// no store is running: every call answers notAvailable, as it does once
// closed. Thread-safe, as SecretStore's callers need.

#include "Platform/Linux/OnDemandModule.h"
#include "Platform/SecretStore.h"

#include <memory>
#include <mutex>

namespace larkspire {

class OnDemandSecretStore final : public SecretStore {
public:
    // "larkspire-keychain.so" beside the program.
    static QString moduleBesideProgram();

    explicit OnDemandSecretStore(QString modulePath = moduleBesideProgram());
    ~OnDemandSecretStore() override;

    Lookup find(const QString& service, const QString& account, SecretPrompt prompt) override;
    qint32 store(
        const QString& service, const QString& account, const QByteArray& secret, SecretPrompt prompt) override;
    qint32 remove(const QString& service, const QString& account) override;
    qint32 removeAll(const QString& service) override;
    // A store not loaded yet is never loaded.
    void close() override;

private:
    // The module's store, made on the first call; null without the module or once closed.
    SecretStore* loaded();

    OnDemandModule module_;
    std::mutex lock_;
    bool isResolved_ = false;
    bool isClosed_ = false;
    // Kept once made, so calls in flight on other threads go on using it.
    std::unique_ptr<SecretStore> store_;
};

} // namespace larkspire
