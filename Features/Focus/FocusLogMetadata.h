#pragma once

// A Focus mode's identifier and name as a source reports them; either may be absent.

#include <QString>

#include <optional>

namespace larkspire {

struct FocusLogMetadata {
    std::optional<QString> identifier;
    std::optional<QString> name;
    bool operator==(const FocusLogMetadata&) const = default;
};

} // namespace larkspire
