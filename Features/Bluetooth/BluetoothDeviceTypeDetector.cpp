/*
 * Finds a device's vendor and product ids in whichever record has them and turns them, or failing
 * that the name and class of device, into an audio device type. The lookup tries the sources in
 * turn and returns at the first usable pair, so the order of the steps is the order of preference.
 * Preference entries and profiler entries are loosely shaped maps: each id is first sought under a
 * list of exact keys, then by a recursive search for a key containing a word. Both ways end in the
 * same number reader, and a missing vendor is settled in one place. The functions keep no state
 * beyond tables built once.
 */
#include "BluetoothDeviceTypeDetector.h"

#include "BluetoothIdentity.h"

#include <QRegularExpression>

#include <cmath>

namespace larkspire {

namespace {

using Type = BluetoothAudioDeviceType;
using VendorProduct = BluetoothDeviceTypeDetector::VendorProduct;

QStringList keys(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names) {
        list.append(QString::fromLatin1(name));
    }
    return list;
}

// The order counts: the first key that holds a readable number wins, so the plain id keys stand
// before the "Source" ones. The spellings with an underscore or a space inside the word are found
// only through this list, as the recursive search looks for "vendorid" in one piece.
const QStringList& preferencesVendorKeys()
{
    static const QStringList list = keys({"VendorID", "vendor_id", "vendorID", "device_vendorID", "DeviceVendorID",
        "device_vendor_id", "device_vendorId", "DeviceVendorId", "VendorId", "Vendor ID", "VendorIDSource",
        "VendorIDSourceLocal", "VendorIDSourceRemote"});
    return list;
}

const QStringList& preferencesProductKeys()
{
    static const QStringList list = keys({"ProductID", "product_id", "productID", "device_productID", "DeviceProductID",
        "device_product_id", "device_productId", "DeviceProductId", "ProductId", "Product ID", "ProductIDSource",
        "ProductIDSourceLocal", "ProductIDSourceRemote"});
    return list;
}

const QStringList& profilerVendorKeys()
{
    static const QStringList list
        = keys({"device_vendorID", "VendorID", "vendor_id", "vendorID", "DeviceVendorID", "VendorId", "Vendor ID"});
    return list;
}

const QStringList& profilerProductKeys()
{
    static const QStringList list = keys(
        {"device_productID", "ProductID", "product_id", "productID", "DeviceProductID", "ProductId", "Product ID"});
    return list;
}

bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (text.contains(QLatin1String(word))) {
            return true;
        }
    }
    return false;
}

// Reads a 16-bit id from an integer, a floating-point number or a text. Numbers are cut to their
// low 16 bits, while a text outside the range is refused: the integer 0x1004C gives 0x004C, but
// the text "65612", the same number, gives none.
std::optional<quint16> readUInt16(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // The mask also turns negative integers into their 16-bit pattern, so -1 becomes 0xFFFF.
        return static_cast<quint16>(value.toULongLong() & 0xFFFF);
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // The bound lies just under the largest qint64, about 9.22e18. Beyond it, or for a NaN or
        // an infinity, the cast below would be undefined.
        if (!std::isfinite(number) || std::abs(number) > 9.2e18) {
            return std::nullopt;
        }
        // The fraction is dropped first, then the value goes through the signed type, so that a
        // negative number wraps: 76.9 gives 76 and -1.0 gives 0xFFFF.
        return static_cast<quint16>(static_cast<quint64>(static_cast<qint64>(number)) & 0xFFFF);
    }
    case QMetaType::QString: {
        const QString text = value.toString().trimmed().toLower();
        bool ok = false;
        uint number = 0;
        // Only the "0x" prefix makes a text hexadecimal here: "0x004C" and "76" both give 76,
        // while "004C" is refused as a decimal.
        if (text.startsWith(u"0x")) {
            number = text.mid(2).toUInt(&ok, 16);
            ok = ok && text.size() > 2;
        } else if (!text.isEmpty()) {
            // A "-0" is zero, as the standard parser reads it.
            number = text == u"-0" ? 0 : text.toUInt(&ok, 10);
            ok = ok || text == u"-0";
        }
        if (!ok || number > 0xFFFF) {
            return std::nullopt;
        }
        return static_cast<quint16>(number);
    }
    default:
        return std::nullopt;
    }
}

// A product id without a vendor counts only when the table knows it.
std::optional<VendorProduct> pair(std::optional<quint16> vendor, std::optional<quint16> product)
{
    // The product is what the type table is keyed by, so a vendor alone is no result.
    if (!product) {
        return std::nullopt;
    }
    if (vendor) {
        return VendorProduct {*vendor, *product};
    }
    // A lone 0x2014 is in the table and becomes 0x05AC with 0x2014; a lone 0x1234 is not, and
    // gives none.
    if (BluetoothDeviceTypeDetector::devicePIDMap().contains(*product)) {
        return VendorProduct {BluetoothDeviceTypeDetector::appleVendorID, *product};
    }
    return std::nullopt;
}

// The vendor and the product are sought separately, so one may come from an exact key of the entry
// and the other from a nested map.
std::optional<VendorProduct> idsOfEntry(const QVariantMap& entry)
{
    std::optional<quint16> vendor = BluetoothDeviceTypeDetector::extractUInt16(entry, preferencesVendorKeys());
    if (!vendor) {
        vendor = BluetoothDeviceTypeDetector::deepSearchUInt16(entry, u"vendorid");
    }
    std::optional<quint16> product = BluetoothDeviceTypeDetector::extractUInt16(entry, preferencesProductKeys());
    if (!product) {
        product = BluetoothDeviceTypeDetector::deepSearchUInt16(entry, u"productid");
    }
    return pair(vendor, product);
}

// The profiler's "device_productID" text is hexadecimal, with or without "0x".
std::optional<quint16> profilerProduct(const QVariantMap& properties)
{
    const QVariant value = properties.value(QStringLiteral("device_productID"));
    // A text must be read here before the general reader sees it, which would take digits without
    // a prefix as decimal: "2014" has to become 0x2014, not 2014, which is 0x07DE. A value that is
    // not a text, such as an integer, goes straight to the general reader below.
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString().trimmed().toLower();
        bool ok = false;
        uint number = 0;
        if (text.startsWith(u"0x") && text.size() > 2) {
            number = text.mid(2).toUInt(&ok, 16);
        }
        if (!ok) {
            number = text.toUInt(&ok, 16);
        }
        if (ok && number <= 0xFFFF) {
            return static_cast<quint16>(number);
        }
    }
    if (const auto product = BluetoothDeviceTypeDetector::extractUInt16(properties, profilerProductKeys())) {
        return product;
    }
    return BluetoothDeviceTypeDetector::deepSearchUInt16(properties, u"productid");
}

// Apple's company id on a Bluetooth id record, its USB vendor id on a USB one.
bool isAppleVendor(const QString& modalias, const VendorProduct& ids)
{
    return ids.vendor
        == (modalias.startsWith(u"bluetooth:") ? BluetoothDeviceTypeDetector::appleCompanyID
                                               : BluetoothDeviceTypeDetector::appleVendorID);
}

} // namespace

// Several product ids may share one type. The table has a second use: an id listed here is also
// accepted without a vendor, so a new entry widens what the record lookups return as well as what
// they are mapped to.
const QHash<quint16, BluetoothAudioDeviceType>& BluetoothDeviceTypeDetector::devicePIDMap()
{
    static const QHash<quint16, Type> map {
        {0x2002, Type::airpods},
        {0x200F, Type::airpods},
        {0x2013, Type::airpodsGen3},
        {0x2019, Type::airpodsGen4},
        {0x201B, Type::airpodsGen4},
        {0x200A, Type::airpodsMax},
        {0x201F, Type::airpodsMax},
        {0x200E, Type::airpodsPro},
        {0x2014, Type::airpodsPro},
        {0x2024, Type::airpodsPro},
        {0x2027, Type::airpodsPro3},
        {0x2017, Type::beatsstudio},
        {0x2009, Type::beatsstudio},
        {0x2006, Type::beatssolo},
        {0x200C, Type::beatssolo},
    };
    return map;
}

// Any one sign is enough: a word in the name, one of the service UUIDs or the class of device. A
// record with none of these fields filled is not an audio device.
bool BluetoothDeviceTypeDetector::isAudioDevice(const BluetoothDeviceRecord& device)
{
    if (device.name
        && containsAny(device.name->toLower(),
            {"airpods", "beats", "bose", "sony", "headphones", "headset", "earbuds", "buds", "speaker", "soundbar",
                "audio"})) {
        return true;
    }
    for (const char* service : {"0000110b-0000-1000-8000-00805f9b34fb", "00001108-0000-1000-8000-00805f9b34fb",
             "0000111e-0000-1000-8000-00805f9b34fb"}) {
        // The UUIDs are compared exactly, so the record must hold them in this full, lower-case
        // form.
        if (device.serviceUUIDs.contains(QLatin1String(service))) {
            return true;
        }
    }
    // Bits 8 to 12 of the class are the major device class, and 4 there is audio and video:
    // 0x240418 & 0x1F00 is 0x0400. The service bits above and the minor bits below play no part.
    return device.classOfDevice && (*device.classOfDevice & 0x1F00) == 0x0400;
}

// The keywords are looked for in `name`, which the caller passes separately, and not in the name
// of the record.
BluetoothAudioDeviceType BluetoothDeviceTypeDetector::detectDeviceType(
    const BluetoothDeviceRecord& device, const QString& name, const Records& records)
{
    if (const auto ids = vendorProductIDs(device, records)) {
        // Ids that were found but are not in the table decide nothing; the name and the class are
        // still tried.
        if (const auto found = devicePIDMap().constFind(ids->product); found != devicePIDMap().cend()) {
            return *found;
        }
    }
    const QString n = name.toLower();
    if (n.contains(u"airpods")) {
        // The narrower models are tested before the generations, because a name may carry both:
        // "AirPods Pro 3" has to stop at "pro", where the 3 selects the third Pro, and "AirPods
        // Max" must not end as plain AirPods.
        if (n.contains(u"max")) {
            return Type::airpodsMax;
        }
        if (n.contains(u"pro")) {
            return n.contains(u'3') ? Type::airpodsPro3 : Type::airpodsPro;
        }
        if (containsAny(n, {"gen 4", "gen4", "4th", "airpods 4", "airpods4"})) {
            return Type::airpodsGen4;
        }
        if (containsAny(n, {"gen 3", "gen3", "3rd", "third", "airpods 3", "airpods3"})) {
            return Type::airpodsGen3;
        }
        return Type::airpods;
    }
    if (n.contains(u"beats")) {
        // Without "studio" in it, a Beats name of whatever model counts as beatssolo.
        return n.contains(u"studio") ? Type::beatsstudio : Type::beatssolo;
    }
    if (containsAny(n, {"speaker", "boombox"})) {
        return Type::speaker;
    }
    if (containsAny(n, {"headphone", "headset", "buds"})) {
        return Type::headphones;
    }
    // Bits 2 to 7 are the minor class: 0x240418 shifted by two and masked gives 6, so headphones.
    // A missing class reads as 0 and ends as generic.
    const quint32 minor = (device.classOfDevice.value_or(0) >> 2) & 0x3F;
    if (minor == 1 || minor == 2 || minor == 6) {
        return Type::headphones;
    }
    if (minor == 8 || minor == 12) {
        return Type::speaker;
    }
    return Type::generic;
}

std::optional<VendorProduct> BluetoothDeviceTypeDetector::vendorProductFromModalias(const QString& modalias)
{
    // The pattern is tied to the start only, so whatever follows the product, such as "d0100", is
    // ignored. Exactly four hexadecimal digits are captured for each id, which is why the
    // conversions below need no error check and fit 16 bits.
    static const QRegularExpression pattern(QStringLiteral("^(?:bluetooth|usb):v([0-9A-Fa-f]{4})p([0-9A-Fa-f]{4})"));
    const QRegularExpressionMatch match = pattern.match(modalias);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return VendorProduct {static_cast<quint16>(match.captured(1).toUInt(nullptr, 16)),
        static_cast<quint16>(match.captured(2).toUInt(nullptr, 16))};
}

// Returns the first usable pair from the modalias, the device cache, the CoreBluetooth cache and
// the profiler report, in this order. An entry that matches the address but yields no ids does not
// end the search; the next entry or source is tried.
std::optional<VendorProduct> BluetoothDeviceTypeDetector::vendorProductIDs(
    const BluetoothDeviceRecord& device, const Records& records)
{
    // Every vendor's devices carry a modalias, and the product table is Apple's alone.
    if (device.modalias) {
        if (const auto ids = vendorProductFromModalias(*device.modalias);
            ids && isAppleVendor(*device.modalias, *ids)) {
            return ids;
        }
    }
    const std::optional<QVariantMap> deviceCache
        = records.preferences ? records.preferences->deviceCache() : std::nullopt;
    // Past this point `records.preferences` is known to be set, since a device cache can only have
    // come from it; the dereference further down relies on that.
    if (!deviceCache) {
        return std::nullopt;
    }
    const QString address = BluetoothIdentity::normalizedIdentifierOfText(device.address.value_or(QString()));
    // An empty address would equal any key or field that normalises to nothing, and so pick up
    // another device's ids.
    if (address.isEmpty()) {
        return std::nullopt;
    }
    for (auto it = deviceCache->cbegin(); it != deviceCache->cend(); ++it) {
        if (it->typeId() != QMetaType::QVariantMap
            || !BluetoothIdentity::matchesBluetoothIdentifier(address, it.key(), it->toMap())) {
            continue;
        }
        if (const auto ids = idsOfEntry(it->toMap())) {
            return ids;
        }
    }
    if (const auto cache = records.preferences->coreBluetoothCache()) {
        for (const QVariant& value : *cache) {
            if (value.typeId() != QMetaType::QVariantMap) {
                continue;
            }
            const QVariantMap entry = value.toMap();
            for (const char* key : {"DeviceAddress", "Address", "BD_ADDR", "device_address"}) {
                const auto found = entry.constFind(QLatin1String(key));
                if (found == entry.cend()) {
                    continue;
                }
                // The first address key present in the entry settles whether it is this device.
                // The break below leaves the key loop either way, so an entry with a differing
                // "DeviceAddress" is not tried again by its "Address".
                if (BluetoothIdentity::normalizeBluetoothIdentifier(*found) == address) {
                    if (const auto ids = idsOfEntry(entry)) {
                        return ids;
                    }
                }
                break;
            }
        }
    }
    if (!records.systemProfilerReport) {
        return std::nullopt;
    }
    return vendorProductIDsFromSystemProfiler(address, *records.systemProfilerReport);
}

// Expects `normalizedAddress` already in lower case and without separators, because only the
// report's side is normalised here. A report whose "device_connected" is missing or not a list
// gives none.
std::optional<VendorProduct> BluetoothDeviceTypeDetector::vendorProductIDsFromSystemProfiler(
    const QString& normalizedAddress, const QVariantMap& report)
{
    if (normalizedAddress.isEmpty()) {
        return std::nullopt;
    }
    const QVariant connected = report.value(QStringLiteral("device_connected"));
    if (connected.typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    for (const QVariant& element : connected.toList()) {
        if (element.typeId() != QMetaType::QVariantMap || element.toMap().isEmpty()) {
            continue;
        }
        // Each element wraps the properties of a device as the value of its first key; the key
        // itself is not used. The emptiness check above keeps first() from being called on an
        // empty map.
        const QVariant first = element.toMap().first();
        if (first.typeId() != QMetaType::QVariantMap) {
            continue;
        }
        const QVariantMap properties = first.toMap();
        const QVariant address = properties.value(QStringLiteral("device_address"));
        bool matches = false;
        // A textual "device_address" decides alone. Only when it is missing or of another type are
        // the other address and serial number keys compared.
        if (address.typeId() == QMetaType::QString) {
            matches = BluetoothIdentity::normalizedIdentifierOfText(address.toString()) == normalizedAddress;
        } else {
            for (const QString& candidate : BluetoothIdentity::profilerAddressCandidates(properties)) {
                matches = matches || BluetoothIdentity::normalizedIdentifierOfText(candidate) == normalizedAddress;
            }
        }
        if (!matches) {
            continue;
        }
        const std::optional<quint16> product = profilerProduct(properties);
        // Without a product the vendor would be of no use, so the next element is tried.
        if (!product) {
            continue;
        }
        std::optional<quint16> vendor = extractUInt16(properties, profilerVendorKeys());
        if (!vendor) {
            vendor = deepSearchUInt16(properties, u"vendorid");
        }
        if (const auto ids = pair(vendor, product)) {
            return ids;
        }
    }
    return std::nullopt;
}

// Goes by the order of `keys`, not that of the dictionary. A key that is present but holds no
// readable number is passed over, so a later spelling can still supply the id.
std::optional<quint16> BluetoothDeviceTypeDetector::extractUInt16(
    const QVariantMap& dictionary, const QStringList& keys)
{
    for (const QString& key : keys) {
        const auto found = dictionary.constFind(key);
        if (found == dictionary.cend()) {
            continue;
        }
        if (const auto number = readUInt16(*found)) {
            return number;
        }
    }
    return std::nullopt;
}

// `word` must be lower case, as only the keys are lowered before the comparison. A value that is
// neither a map nor a list gives none.
std::optional<quint16> BluetoothDeviceTypeDetector::deepSearchUInt16(const QVariant& value, QStringView word, int depth)
{
    // Depth 0 is the outermost value, so values at depths 0 to 32 are looked into and those at 33
    // are not.
    if (depth > maximumSearchDepth) {
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap dictionary = value.toMap();
        // The keys of this level are all tried before any nested value, so an outer id wins over a
        // deeper one. A matching key whose value is itself a map yields no number here, but is
        // searched in the loop below.
        for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
            if (it.key().toLower().contains(word)) {
                if (const auto number = readUInt16(it.value())) {
                    return number;
                }
            }
        }
        for (const QVariant& inner : dictionary) {
            if (const auto number = deepSearchUInt16(inner, word, depth + 1)) {
                return number;
            }
        }
    } else if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& inner : value.toList()) {
            if (const auto number = deepSearchUInt16(inner, word, depth + 1)) {
                return number;
            }
        }
    }
    return std::nullopt;
}

} // namespace larkspire
