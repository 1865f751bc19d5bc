#pragma once

// A per-service keychain as features see it: secrets by account.
// Every operation throws LocalKeychain::Failure.

#include <QString>

#include <optional>

namespace larkspire {

class KeychainStoring {
public:
    virtual ~KeychainStoring() = default;
    virtual std::optional<QString> read(const QString& account) = 0;
    virtual void save(const QString& secret, const QString& account) = 0;
    // A secret the user has just typed: the one save that may have the
    // keyring ask them to unlock it, or to make one.
    virtual void saveTyped(const QString& secret, const QString& account) { save(secret, account); }
    virtual void remove(const QString& account) = 0;
};

} // namespace larkspire
