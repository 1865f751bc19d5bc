#pragma once

// What a power reading can be worth a notice for.

namespace larkspire {

enum class PowerEvent {
    // External power was connected.
    charger,
    // The battery level fell to or below the low threshold.
    lowPower,
    // The battery level rose to or above the full threshold.
    fullPower,
};

} // namespace larkspire
