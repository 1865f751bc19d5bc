#pragma once

// The kinds of suggestion whose display time the user chooses, and the
// category each Smart module's suggestions fall in.

#include "Core/Smart/ModuleID.h"

#include <array>
#include <optional>

namespace larkspire {

enum class NotchAlertCategory { battery, clipboard, shelf, timers, calendar, information };

// In case order.
const std::array<NotchAlertCategory, 6>& allAlertCategories();

// None for a module outside the standard ones: its suggestions have no display limit.
std::optional<NotchAlertCategory> alertCategory(const ModuleID& module);

} // namespace larkspire
