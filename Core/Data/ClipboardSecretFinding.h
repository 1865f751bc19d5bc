#pragma once

// What the secret guard found in a capture; never any part of the secret itself.

#include <QString>

namespace larkspire {

struct ClipboardSecretFinding {
    QString type; // the secret type's raw text, such as "githubToken"
    QString patternIdentifier;
    QString fingerprint;
};

} // namespace larkspire
