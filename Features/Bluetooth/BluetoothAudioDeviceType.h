#pragma once

// The product type of a Bluetooth audio device, and the symbol each shows.

#include <QString>

namespace larkspire {

enum class BluetoothAudioDeviceType {
    airpods,
    airpodsGen3,
    airpodsGen4,
    airpodsPro,
    airpodsPro3,
    airpodsMax,
    beatsstudio,
    beatssolo,
    headphones,
    speaker,
    // Any other audio device; the type of last resort.
    generic,
};

// The symbol's name in the symbol catalogue ("airpods.pro").
QString sfSymbol(BluetoothAudioDeviceType type);

} // namespace larkspire
