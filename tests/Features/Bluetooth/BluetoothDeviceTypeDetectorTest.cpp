/*
 * Checks how a Bluetooth device record is turned into an audio device type, and the parsers that
 * feed that decision. Product ids come from the modalias, the preferences' device cache or a
 * system profiler report; where none of them names a known product, the device's name decides, and
 * after it the minor class. The helper device() builds a record with a fixed address, which the
 * preferences and the report spell in their own ways. Each source is tested alone before the
 * lower-level number and search functions.
 */
#include "Features/Bluetooth/BluetoothDeviceTypeDetector.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using Type = BluetoothAudioDeviceType;
using Detector = BluetoothDeviceTypeDetector;

// With the defaults, a record has class 0 and no modalias, so a test sees the effect of just the
// sources it passes in.
BluetoothDeviceRecord device(std::optional<QString> name, quint32 deviceClass = 0, std::optional<QString> modalias = {})
{
    BluetoothDeviceRecord record;
    record.identity = QStringLiteral("/org/bluez/hci0/dev_A1_B2_C3_D4_E5_F6");
    record.name = std::move(name);
    record.address = QStringLiteral("A1:B2:C3:D4:E5:F6");
    record.classOfDevice = deviceClass;
    record.modalias = std::move(modalias);
    return record;
}

TEST(BluetoothDeviceTypeDetectorTest, NamesAndClassesDecideWithoutAProductID)
{
    // Several names contain one another, so the longer match must win: "AirPods Pro 3" also
    // contains "AirPods Pro", and "Beats Studio Buds" also contains "Buds", which alone gives
    // headphones. "Car Kit" matches no name, which leaves the choice to the minor class.
    const struct {
        const char* name;
        quint32 minorClass;
        Type type;
    } cases[] = {
        {"AirPods Max", 0, Type::airpodsMax},
        {"AirPods Pro", 0, Type::airpodsPro},
        {"AirPods Pro 3", 0, Type::airpodsPro3},
        {"AirPods (4th generation)", 0, Type::airpodsGen4},
        {"AirPods (3rd generation)", 0, Type::airpodsGen3},
        {"My AirPods", 0, Type::airpods},
        {"Powerbeats Pro", 0, Type::beatssolo},
        {"Beats Studio Buds", 0, Type::beatsstudio},
        {"Party Boombox", 0, Type::speaker},
        {"Sport Buds", 0, Type::headphones},
        {"Car Kit", 8, Type::speaker},
        {"Car Kit", 5, Type::generic},
        {"Car Kit", 6, Type::headphones},
        {"Car Kit", 12, Type::speaker},
    };
    for (const auto& entry : cases) {
        const QString name = QString::fromUtf8(entry.name);
        // The minor class sits in bits 2 to 7 of the class of device, hence the shift: 6 becomes
        // 0x18 and the whole class 0x240418. The major class stays 4, audio and video, in each
        // case.
        EXPECT_EQ(Detector::detectDeviceType(device(name, 0x240400 | (entry.minorClass << 2)), name, {}), entry.type)
            << entry.name << " " << entry.minorClass;
    }
}

TEST(BluetoothDeviceTypeDetectorTest, TheProductIDOfTheModaliasWinsOverTheName)
{
    const QString name = QStringLiteral("Beats Studio");
    // The digits after v are the vendor and those after p the product, both in hex: vendor 0x004C,
    // product 0x2014. The USB form below carries 0x05AC, which must count as the same vendor.
    EXPECT_EQ(Detector::detectDeviceType(device(name, 0, QStringLiteral("bluetooth:v004Cp2014d0100")), name, {}),
        Type::airpodsPro);
    EXPECT_EQ(
        Detector::detectDeviceType(device(name, 0, QStringLiteral("usb:v05ACp200Ad0001")), name, {}), Type::airpodsMax);
    // An unknown product falls through to the name.
    EXPECT_EQ(Detector::detectDeviceType(device(name, 0, QStringLiteral("bluetooth:v004Cp1234d0100")), name, {}),
        Type::beatsstudio);
    // Another vendor's product ids say nothing about Apple's products.
    EXPECT_EQ(Detector::detectDeviceType(device(name, 0, QStringLiteral("bluetooth:v054Cp2014d0100")), name, {}),
        Type::beatsstudio);
    EXPECT_EQ(Detector::vendorProductFromModalias(QStringLiteral("garbage")), std::nullopt);
}

TEST(BluetoothDeviceTypeDetectorTest, ThePreferencesProductIDWinsAndNeedsTheDeviceCache)
{
    // The integer 8212 is 0x2014. The cache writes the address in lower case with dashes while the
    // record has upper case with colons, so both must be normalised before they are compared.
    const std::optional<BluetoothPreferences> preferences = BluetoothPreferences::decode(R"(<?xml version="1.0"?>
<plist version="1.0"><dict><key>DeviceCache</key><dict>
    <key>a1-b2-c3-d4-e5-f6</key><dict><key>ProductID</key><integer>8212</integer></dict>
</dict></dict></plist>)");
    ASSERT_TRUE(preferences);
    const QString name = QStringLiteral("Beats Studio");
    EXPECT_EQ(Detector::detectDeviceType(device(name), name, {&*preferences, nullptr}), Type::airpodsPro);
    // The cache entry holds no vendor, so Apple's vendor id is filled in.
    EXPECT_EQ(Detector::vendorProductIDs(device(name), {&*preferences, nullptr}),
        (Detector::VendorProduct {Detector::appleVendorID, 0x2014}));
    // Without a device cache the profiler is not asked.
    const std::optional<BluetoothPreferences> empty
        = BluetoothPreferences::decode(R"(<?xml version="1.0"?><plist version="1.0"><dict/></plist>)");
    ASSERT_TRUE(empty);
    const QVariantMap report {{QStringLiteral("device_connected"),
        QVariantList {QVariantMap {{QStringLiteral("Headset"),
            QVariantMap {{QStringLiteral("device_address"), QStringLiteral("A1:B2:C3:D4:E5:F6")},
                {QStringLiteral("device_productID"), QStringLiteral("0x2014")}}}}}}};
    // The report does list this very address with a product id, so nullopt can only come from the
    // missing device cache.
    EXPECT_EQ(Detector::vendorProductIDs(device(name), {&*empty, &report}), std::nullopt);
}

TEST(BluetoothDeviceTypeDetectorTest, TheAudioTestTakesNamesServicesThenTheMajorClass)
{
    // The class 0x000540 has major class 5, a peripheral, so here the name alone decides, in both
    // directions. "Thing" says nothing by name and counts as audio through major class 4 in
    // 0x240404.
    EXPECT_TRUE(Detector::isAudioDevice(device(QStringLiteral("Sony WH"), 0x000540)));
    EXPECT_FALSE(Detector::isAudioDevice(device(QStringLiteral("Keyboard K380"), 0x000540)));
    EXPECT_TRUE(Detector::isAudioDevice(device(QStringLiteral("Thing"), 0x240404)));
    BluetoothDeviceRecord handsFree = device(std::nullopt);
    handsFree.serviceUUIDs = {QStringLiteral("0000111e-0000-1000-8000-00805f9b34fb")};
    EXPECT_TRUE(Detector::isAudioDevice(handsFree));
    // With no name, no services and class 0, the answer is no.
    EXPECT_FALSE(Detector::isAudioDevice(device(std::nullopt)));
}

TEST(BluetoothDeviceTypeDetectorTest, NumbersReadFromTextHexOrDecimalWithinSixteenBits)
{
    const QStringList keys {QStringLiteral("a"), QStringLiteral("b")};
    // Spaces around the text and an upper-case 0X prefix are accepted.
    EXPECT_EQ(Detector::extractUInt16({{QStringLiteral("a"), QStringLiteral(" 0X200E ")}}, keys), 0x200E);
    // The prefix without digits is no number, so the search moves on to the next key instead of
    // giving up.
    EXPECT_EQ(
        Detector::extractUInt16({{QStringLiteral("a"), QStringLiteral("0x")}, {QStringLiteral("b"), 7}}, keys), 7);
    // Text above 65535 is refused, whereas the numeric value 0x12345 below is cut to its low
    // sixteen bits, 0x2345.
    EXPECT_EQ(Detector::extractUInt16({{QStringLiteral("a"), QStringLiteral("70000")}}, keys), std::nullopt);
    EXPECT_EQ(Detector::extractUInt16({{QStringLiteral("a"), QStringLiteral("2014")}}, keys), 2014);
    EXPECT_EQ(Detector::extractUInt16({{QStringLiteral("a"), 0x12345}}, keys), 0x2345);
}

TEST(BluetoothDeviceTypeDetectorTest, TheProfilerReportsProductIDsInHexAndTheDeepSearchStops)
{
    // The profiler's "2014" has no prefix but is read as hex, giving 0x2014, unlike extractUInt16
    // above, which reads the same text as decimal 2014.
    const QVariantMap report {{QStringLiteral("device_connected"),
        QVariantList {QVariantMap {{QStringLiteral("Headset"),
            QVariantMap {{QStringLiteral("device_address"), QStringLiteral("A1:B2:C3:D4:E5:F6")},
                {QStringLiteral("device_productID"), QStringLiteral("2014")}}}}}}};
    EXPECT_EQ(Detector::vendorProductIDsFromSystemProfiler(QStringLiteral("a1b2c3d4e5f6"), report),
        (Detector::VendorProduct {Detector::appleVendorID, 0x2014}));
    EXPECT_EQ(Detector::vendorProductIDsFromSystemProfiler(QStringLiteral("ffffffffffff"), report), std::nullopt);

    // The value is wrapped in a hundred lists, and nullopt shows that the search stops at some
    // depth rather than following the nesting to its end.
    QVariant nested = QVariantMap {{QStringLiteral("ProductID"), 0x2024}};
    for (int i = 0; i < 100; ++i) {
        nested = QVariantList {nested};
    }
    EXPECT_EQ(Detector::deepSearchUInt16(nested, u"productid"), std::nullopt);
    // At a shallow depth the value is found, and the key only has to contain the wanted text,
    // whatever its case: "DeviceProductID" matches "productid".
    EXPECT_EQ(Detector::deepSearchUInt16(QVariantList {QVariantMap {{QStringLiteral("x"),
                                             QVariantMap {{QStringLiteral("DeviceProductID"), 0x2024}}}}},
                  u"productid"),
        0x2024);
}

} // namespace
} // namespace larkspire
