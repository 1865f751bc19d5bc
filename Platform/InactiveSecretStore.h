#pragma once

// A secret store that is not there: every call reports notAvailable, and
// nothing is ever kept anywhere else in its place.

#include "Platform/SecretStore.h"

namespace larkspire {

class InactiveSecretStore final : public SecretStore {
public:
    Lookup find(const QString&, const QString&, SecretPrompt) override { return {KeychainStatus::notAvailable, {}}; }
    qint32 store(const QString&, const QString&, const QByteArray&, SecretPrompt) override
    {
        return KeychainStatus::notAvailable;
    }
    qint32 remove(const QString&, const QString&) override { return KeychainStatus::notAvailable; }
    qint32 removeAll(const QString&) override { return KeychainStatus::notAvailable; }
};

} // namespace larkspire
