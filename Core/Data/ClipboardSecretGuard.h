#pragma once

// Decides whether a text holds a credential: a known provider's API key, a
// private-key block, a JSON Web Token, a bearer token, a labelled password or
// key, or a long random-looking token. It keeps no state, never logs, and may
// be called from any thread; its expressions are compiled once per process.

#include "Core/Data/ClipboardSecretFinding.h"

#include <QString>

#include <optional>

namespace larkspire {

class ClipboardSecretGuard {
public:
    // The finding's fingerprint is `fingerprint`, else the SHA-256 hex of the normalised text.
    std::optional<ClipboardSecretFinding> finding(
        const QString& text, const std::optional<QString>& fingerprint = std::nullopt) const;

    // Whether one candidate token looks random enough to be a secret.
    static bool isConservativeHighEntropyToken(QStringView token);
};

} // namespace larkspire
