/*
 * Maps device types to symbol names in one switch; the Pro generations share a symbol, as do the
 * two Beats types.
 */
#include "BluetoothAudioDeviceType.h"

namespace larkspire {

QString sfSymbol(BluetoothAudioDeviceType type)
{
    // There is no default label, so a compiler can warn when a new enumerator is not handled here;
    // until it is, that type falls through to the generic symbol at the end.
    switch (type) {
    case BluetoothAudioDeviceType::airpods:
        return QStringLiteral("airpods");
    case BluetoothAudioDeviceType::airpodsGen3:
        return QStringLiteral("airpods.gen3");
    case BluetoothAudioDeviceType::airpodsGen4:
        return QStringLiteral("airpods.gen4");
    case BluetoothAudioDeviceType::airpodsPro:
    case BluetoothAudioDeviceType::airpodsPro3:
        return QStringLiteral("airpods.pro");
    case BluetoothAudioDeviceType::airpodsMax:
        return QStringLiteral("airpodsmax");
    case BluetoothAudioDeviceType::beatsstudio:
    case BluetoothAudioDeviceType::beatssolo:
        return QStringLiteral("beats.headphones");
    case BluetoothAudioDeviceType::headphones:
        return QStringLiteral("headphones");
    case BluetoothAudioDeviceType::speaker:
        return QStringLiteral("hifispeaker.fill");
    case BluetoothAudioDeviceType::generic:
        break;
    }
    return QStringLiteral("bluetooth.circle.fill");
}

} // namespace larkspire
