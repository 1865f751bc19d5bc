#pragma once

// Turns one capture into its analysis: a secret (nothing else is tested), a
// link, an e-mail address, JSON, a UUID, a colour, a file path, a shell
// command, a postal address or plain text, with the actions offered for it.
// It keeps nothing between calls and never fails.

#include "ClipboardAnalysis.h"
#include "Core/Data/ClipboardSecretGuard.h"

namespace larkspire {

class ClipboardAnalyzer {
public:
    ClipboardAnalysis analyze(const ClipboardItem& item) const;

    static bool isShellCommand(const QString& text);
    static bool isLikelyAddress(const QString& text);
    // The path a text names ("/…", "~/…" or a file URL), or none.
    static std::optional<QString> filePath(const QString& text);

private:
    std::optional<ClipboardSecretFinding> secretFinding(const ClipboardItem& item, const QString& text) const;

    ClipboardSecretGuard secretGuard_;
};

} // namespace larkspire
