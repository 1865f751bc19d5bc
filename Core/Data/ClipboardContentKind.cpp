#include "Core/Data/ClipboardContentKind.h"

#include <array>
#include <utility>

namespace larkspire {

namespace {

const std::array<std::pair<ClipboardContentKind, const char*>, 4> clipboardContentKindNames {{
    {ClipboardContentKind::text, "text"},
    {ClipboardContentKind::url, "url"},
    {ClipboardContentKind::image, "image"},
    {ClipboardContentKind::file, "file"},
}};

} // namespace

QString rawValue(ClipboardContentKind kind)
{
    for (const auto& [candidate, name] : clipboardContentKindNames) {
        if (candidate == kind) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

std::optional<ClipboardContentKind> clipboardContentKind(const QString& raw)
{
    for (const auto& [kind, name] : clipboardContentKindNames) {
        if (raw == QLatin1String(name)) {
            return kind;
        }
    }
    return std::nullopt;
}

} // namespace larkspire
