#pragma once

// The Bluetooth device notice as the Bluetooth feature hands it to the
// connectivity events handler, which shows it: the device event, set each
// time an audio device connects while none was, and the notice for the
// device connected now. Empty without the Bluetooth feature.

#include "Core/FeatureServices/BluetoothEvent.h"
#include "Core/Notch/NotchContentProtocol.h"
#include "Foundation/Published.h"

#include <functional>
#include <optional>

namespace larkspire {

struct BluetoothConnectionNotice {
    Published<std::optional<BluetoothEvent>>* event = nullptr;
    std::function<NotchContentPointer()> makeContent;
};

} // namespace larkspire
