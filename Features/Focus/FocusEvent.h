#pragma once

// One real change of the Focus state: on (or another mode), or off, with the mode concerned.

#include "FocusModeType.h"

namespace larkspire {

struct FocusEvent {
    enum class Kind { on, off };
    Kind kind = Kind::on;
    FocusModeType mode = FocusModeType::doNotDisturb;

    static FocusEvent on(FocusModeType mode) { return {Kind::on, mode}; }
    static FocusEvent off(FocusModeType mode) { return {Kind::off, mode}; }
    bool operator==(const FocusEvent&) const = default;
};

} // namespace larkspire
