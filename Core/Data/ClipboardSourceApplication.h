#pragma once

// The application a clipboard capture came from; either field may be absent.

#include <QString>

#include <optional>

namespace larkspire {

struct ClipboardSourceApplication {
    std::optional<QString> bundleIdentifier;
    std::optional<QString> name;

    bool operator==(const ClipboardSourceApplication&) const = default;
};

} // namespace larkspire
