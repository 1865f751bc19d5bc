#pragma once

// A keychain service kept in memory, which refuses what the vault refuses (a
// line break) and fails every call with `failure` while that is set.

#include "Core/Keychain/KeychainFailure.h"
#include "Core/Keychain/KeychainStoring.h"

#include <QHash>

#include <optional>

namespace larkspire::testing {

class MemoryKeychain final : public KeychainStoring {
public:
    std::optional<QString> read(const QString& account) override
    {
        fail();
        ++reads;
        const auto found = secrets.constFind(account);
        return found == secrets.cend() ? std::nullopt : std::optional(*found);
    }
    void save(const QString& secret, const QString& account) override
    {
        fail();
        if (secret.contains(u'\n') || secret.contains(u'\r') || secret.isEmpty()) {
            throw KeychainFailure(-50);
        }
        ++saves;
        secrets.insert(account, secret);
    }
    void remove(const QString& account) override
    {
        fail();
        secrets.remove(account);
    }

    QHash<QString, QString> secrets;
    std::optional<qint32> failure;
    int reads = 0;
    int saves = 0;

private:
    void fail() const
    {
        if (failure) {
            throw KeychainFailure(*failure);
        }
    }
};

} // namespace larkspire::testing
