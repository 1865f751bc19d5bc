#pragma once

// Decides whether a paired device is an audio device and which product it
// is. Hard evidence first: the product id, from the device's own id record
// (its modalias, when Apple made the device), else from the other system's
// Bluetooth preferences, else from its system profiler report, looked up in
// the table of Apple product ids; then keywords of the name; then the minor
// class of the class of device. The recursive searches of nested records stop
// at a depth of 32.

#include "BluetoothAudioDeviceType.h"
#include "BluetoothPreferences.h"

#include "Platform/BluetoothDeviceRecord.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace larkspire {

class BluetoothDeviceTypeDetector {
public:
    struct VendorProduct {
        quint16 vendor = 0;
        quint16 product = 0;

        bool operator==(const VendorProduct&) const = default;
    };

    // The vendor id assumed for a known product id found without one.
    static constexpr quint16 appleVendorID = 0x05AC;
    // Apple's company id among Bluetooth vendors, as a Bluetooth id record gives it.
    static constexpr quint16 appleCompanyID = 0x004C;
    static constexpr int maximumSearchDepth = 32;

    static const QHash<quint16, BluetoothAudioDeviceType>& devicePIDMap();

    // What the detector reads besides the device; either may be absent.
    struct Records {
        const BluetoothPreferences* preferences = nullptr;
        const QVariantMap* systemProfilerReport = nullptr;
    };

    static bool isAudioDevice(const BluetoothDeviceRecord& device);
    static BluetoothAudioDeviceType detectDeviceType(
        const BluetoothDeviceRecord& device, const QString& name, const Records& records);
    static std::optional<VendorProduct> vendorProductIDs(const BluetoothDeviceRecord& device, const Records& records);
    // "bluetooth:v004Cp2014d0100", "usb:v05ACp2014d0100".
    static std::optional<VendorProduct> vendorProductFromModalias(const QString& modalias);
    static std::optional<VendorProduct> vendorProductIDsFromSystemProfiler(
        const QString& normalizedAddress, const QVariantMap& report);
    static std::optional<quint16> extractUInt16(const QVariantMap& dictionary, const QStringList& keys);
    // Depth first through dictionaries and arrays, for a key whose lower-cased form contains `word`.
    static std::optional<quint16> deepSearchUInt16(const QVariant& value, QStringView word, int depth = 0);
};

} // namespace larkspire
