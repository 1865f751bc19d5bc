#pragma once

// The fingerprint under which a secret's traces are kept (its metadata row,
// the kept-once list): an HMAC-SHA-256 of the capture's fingerprint with a
// per-install key held in the keychain vault, so that a guessable secret
// cannot be confirmed from the stored value. Without a usable vault the
// fingerprint is empty, and nothing of the secret is kept.

#include "Core/Data/ClipboardSecretFinding.h"

#include <QByteArray>

#include <optional>

namespace larkspire {

class KeychainVault;

class ClipboardSecretFingerprinter {
public:
    static const QString keyService;
    static const QString keyAccount;

    explicit ClipboardSecretFingerprinter(KeychainVault* vault);

    ClipboardSecretFinding keyed(ClipboardSecretFinding finding);

private:
    std::optional<QByteArray> key();

    KeychainVault* vault_;
    std::optional<QByteArray> key_;
};

} // namespace larkspire
