#pragma once

// What a clipboard history row holds; stored by its raw text, the case name.

#include <QString>

#include <optional>

namespace larkspire {

enum class ClipboardContentKind { text, url, image, file };

QString rawValue(ClipboardContentKind kind);
// The kind whose raw text equals `raw` exactly, or none.
std::optional<ClipboardContentKind> clipboardContentKind(const QString& raw);

} // namespace larkspire
