#pragma once

// A Bluetooth audio device connected while none was.

namespace larkspire {

enum class BluetoothEvent { connected };

} // namespace larkspire
