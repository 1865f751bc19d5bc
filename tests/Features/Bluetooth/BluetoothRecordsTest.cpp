/*
 * Checks the decoding steps that turn raw text, maps and documents into battery levels keyed by
 * address and name. Each test passes literal input to a function and compares the returned value,
 * so no adapter or clock takes part. The early tests fix the normal forms of identifiers and names
 * and the conversion of a single value; the later ones build on both, through entries, merged
 * tables and whole outputs of pmset, the system profiler and the preferences. Oversized or cut-off
 * input is expected to give an empty list or nullopt.
 */
#include "Features/Bluetooth/BluetoothBatteryTables.h"
#include "Features/Bluetooth/BluetoothBatteryValues.h"
#include "Features/Bluetooth/BluetoothIdentity.h"
#include "Features/Bluetooth/BluetoothPreferences.h"
#include "Features/Bluetooth/PmsetAccessoryBatteryParser.h"
#include "Features/Bluetooth/SystemProfilerReportParser.h"

#include <gtest/gtest.h>

#include <limits>

namespace larkspire {
namespace {

using namespace BluetoothBatteryValues;

TEST(BluetoothIdentityTest, IdentifiersAndNamesAreNormalised)
{
    // Colon, hyphen and space drop out and letters become lower case, so "A4:83-E7 1f" gives
    // a483e71f and one address compares equal however a source writes it.
    EXPECT_EQ(
        BluetoothIdentity::normalizeBluetoothIdentifier(QStringLiteral("A4:83-E7 1f")), QStringLiteral("a483e71f"));
    EXPECT_EQ(BluetoothIdentity::normalizeBluetoothIdentifier(QByteArray("AA:BB")), QStringLiteral("aabb"));
    // The two bytes are not valid UTF-8, so there is no text to normalise. The length is passed
    // explicitly and the result is nullopt, not a key of replacement characters.
    EXPECT_EQ(BluetoothIdentity::normalizeBluetoothIdentifier(QByteArray("\xff\xfe", 2)), std::nullopt);
    // An identifier made of separators alone leaves nothing behind. It gives nullopt because an
    // empty key would equal the empty key of any other unreadable identifier.
    EXPECT_EQ(BluetoothIdentity::normalizeBluetoothIdentifier(QStringLiteral(":- ")), std::nullopt);
    // A number is neither text nor bytes and is not turned into the text "42".
    EXPECT_EQ(BluetoothIdentity::normalizeBluetoothIdentifier(42), std::nullopt);
    EXPECT_EQ(BluetoothIdentity::normalizeProductName(QStringLiteral("John's AirPods Pro")),
        QStringLiteral("johnsairpodspro"));
    // Letters of every script and emoji: the letters stay, the pictures go.
    EXPECT_EQ(
        BluetoothIdentity::normalizeProductName(QStringLiteral("Ünïcødé 🎧 سماعة")), QStringLiteral("ünïcødéسماعة"));
    // Unlike an identifier, a name with no letters or digits gives an empty string instead of
    // nullopt, so a caller has to test for emptiness.
    EXPECT_EQ(BluetoothIdentity::normalizeProductName(QStringLiteral("!!! ---")), QString());
}

TEST(BluetoothIdentityTest, AnEntryMatchesByItsKeyOrItsAddressFields)
{
    const QString id = QStringLiteral("a1b2c3d4e5f6");
    // The entry's key is enough for a match; its fields are empty here.
    EXPECT_TRUE(BluetoothIdentity::matchesBluetoothIdentifier(id, QStringLiteral("a1-b2-c3-d4-e5-f6"), {}));
    // The key "x" cannot match, so the result rests on the field alone, and "DeviceAddress" is
    // accepted as bytes.
    EXPECT_TRUE(BluetoothIdentity::matchesBluetoothIdentifier(
        id, QStringLiteral("x"), {{QStringLiteral("DeviceAddress"), QByteArray("A1:B2:C3:D4:E5:F6")}}));
    // "Address" counts only as text.
    EXPECT_FALSE(BluetoothIdentity::matchesBluetoothIdentifier(
        id, QStringLiteral("x"), {{QStringLiteral("Address"), QByteArray("A1:B2:C3:D4:E5:F6")}}));
    EXPECT_TRUE(BluetoothIdentity::matchesBluetoothIdentifier(
        id, QStringLiteral("x"), {{QStringLiteral("Address"), QStringLiteral("A1:B2:C3:D4:E5:F6")}}));
}

TEST(BluetoothBatteryValuesTest, ValuesConvertToPercentages)
{
    // Fractions are scaled by 100 and the rest is cut off, not rounded: 0.855 becomes 85.5 and
    // gives 85, and 42.9 gives 42. The value 1 appears as signed, unsigned and 64-bit integer
    // because QVariant holds these as different types. Negative numbers pass through unchanged, so
    // this step does not limit the range.
    const struct {
        QVariant value;
        std::optional<qint64> percent;
    } cases[] = {
        {QVariant(85), 85},
        {QVariant(0), 0},
        // An integer is a percentage, but 1 is the fraction of a full battery.
        {QVariant(1), 100},
        {QVariant(1u), 100},
        {QVariant(qint64(1)), 100},
        {QVariant(2), 2},
        {QVariant(2u), 2},
        {QVariant(100), 100},
        {QVariant(-4), -4},
        {QVariant(0.855), 85},
        {QVariant(42.9), 42},
        {QVariant(1.0), 100},
        {QVariant(QStringLiteral("85%")), 85},
        // A text is read as a number whatever its percent signs.
        {QVariant(QStringLiteral("1%")), 100},
        {QVariant(QStringLiteral("0.5%")), 50},
        {QVariant(QStringLiteral("100%")), 100},
        {QVariant(QStringLiteral(" 42.9 % ")), 42},
        {QVariant(QStringLiteral("0.45")), 45},
        {QVariant(QStringLiteral("1")), 100},
        {QVariant(QStringLiteral("abc")), std::nullopt},
        {QVariant(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
        {QVariant(1e300), std::nullopt},
        {QVariant(QStringLiteral("1e300%")), std::nullopt},
        {QVariant(true), std::nullopt},
        {QVariant(QVariantList {}), std::nullopt},
    };
    for (const auto& entry : cases) {
        // The value's text in the message tells which row failed, since one line checks the whole
        // table.
        EXPECT_EQ(convertToBatteryPercentage(entry.value), entry.percent) << entry.value.toString().toStdString();
    }
}

TEST(BluetoothBatteryValuesTest, EntriesGiveTheirLargestLevel)
{
    // Levels are converted before they are compared: 0.9 becomes 90 and beats 70, while a
    // comparison of the raw numbers would pick 70.
    EXPECT_EQ(extractBatteryPercentage(
                  {{QStringLiteral("BatteryPercentLeft"), 0.9}, {QStringLiteral("BatteryPercentRight"), 70}}),
        90);
    // The levels sit three containers deep, in a map inside a service inside a list, under keys
    // with no fixed names; the larger of 55 and 60 is expected.
    const QVariantMap services {{QStringLiteral("Services"),
        QVariantList {QVariantMap {{QStringLiteral("BatteryPercentages"),
            QVariantMap {{QStringLiteral("a"), 55}, {QStringLiteral("b"), 60}}}}}}};
    EXPECT_EQ(extractBatteryPercentage(services), 60);
    QVariantMap withKey = services;
    withKey.insert(QStringLiteral("BatteryPercent"), 20);
    // A level stored directly in the entry wins over the nested ones even when it is lower, so 20
    // is expected and not 60. The largest level counts within one source, not across them.
    EXPECT_EQ(extractBatteryPercentage(withKey), 20);
    // The general extraction hands a negative level on as it is, while the system profiler's
    // extraction on the next line drops it.
    EXPECT_EQ(extractBatteryPercentage({{QStringLiteral("BatteryPercent"), -1}}), -1);
    EXPECT_EQ(extractSystemProfilerBatteryPercentage({{QStringLiteral("device_batteryLevelMain"), -1}}), std::nullopt);
    EXPECT_EQ(
        extractSystemProfilerBatteryPercentage({{QStringLiteral("device_batteryLevelExtra"), QStringLiteral("40%")}}),
        40);
}

TEST(BluetoothBatteryTablesTest, MergesKeepTheHighestAndPmsetReportsOnlyNewNames)
{
    // The table is changed in place. For "airpodspro" the reported 70 is below the stored 80 and
    // changes nothing, then 90 replaces it.
    QHash<QString, int> names {{QStringLiteral("airpodspro"), 80}};
    const QList<PmsetAccessoryBatteryEntry> entries {
        {QStringLiteral("airpodspro"), 70}, {QStringLiteral("airpodspro"), 90}, {QStringLiteral("mouse"), 250}};
    const QList<PmsetAccessoryBatteryEntry> added = BluetoothBatteryTables::mergePmsetEntries(entries, names);
    // The returned list names just the accessories the table did not hold before the call, so
    // "airpodspro" is left out although its level rose. The entry keeps the reported 250, while
    // the table below stores it limited to 100.
    EXPECT_EQ(added, (QList<PmsetAccessoryBatteryEntry> {{QStringLiteral("mouse"), 250}}));
    EXPECT_EQ(names.value(QStringLiteral("airpodspro")), 90);
    EXPECT_EQ(names.value(QStringLiteral("mouse")), 100);
}

TEST(PmsetAccessoryBatteryParserTest, ReadsTheAccessoryLinesOfTheToolsOutput)
{
    // Each line tries one form. The internal battery is no accessory, an id in parentheses is cut
    // from the name, and a line without an id still counts. The last three give nothing: one has
    // no percent sign, one has a name that normalises to nothing, and one has a number too large
    // for an integer.
    const QByteArray output = "Now drawing from 'AC Power'\n"
                              " -InternalBattery-0 (id=4653155)\t87%; charging; 1:02 remaining present: true\n"
                              " -AirPods Pro (id=11075651)\t62%; discharging; (no estimate) present: true\n"
                              " -Magic Mouse\t100%; discharged\n"
                              " -Keyboard (id=1) 55\n"
                              " -!!! (id=2)\t40%\n"
                              " -Overflow\t99999999999999999999999%\n";
    const QList<PmsetAccessoryBatteryEntry> entries = PmsetAccessoryBatteryParser::parse(output);
    EXPECT_EQ(entries,
        (QList<PmsetAccessoryBatteryEntry> {{QStringLiteral("airpodspro"), 62}, {QStringLiteral("magicmouse"), 100}}));
}

TEST(PmsetAccessoryBatteryParserTest, TruncatedAndHostileOutputGivesNothing)
{
    // The text stops inside the parentheses, before any level.
    EXPECT_TRUE(PmsetAccessoryBatteryParser::parse(" -AirPods Pro (id=1").isEmpty());
    EXPECT_TRUE(PmsetAccessoryBatteryParser::parse(QByteArray("\xff -AirPods\t50%\n")).isEmpty());
    // The blanks alone exceed the limit by one byte, so the output is too large before its entry
    // even begins.
    EXPECT_TRUE(PmsetAccessoryBatteryParser::parse(
        QByteArray(PmsetAccessoryBatteryParser::maximumSize + 1, ' ') + " -AirPods\t50%\n")
            .isEmpty());
    EXPECT_TRUE(PmsetAccessoryBatteryParser::parse({}).isEmpty());
    // A line of unclosed parentheses is passed over; the lines around it still count.
    const QByteArray hostile = " -" + QByteArray(200 * 1024, '(') + "\n -AirPods\t50%\n";
    EXPECT_EQ(PmsetAccessoryBatteryParser::parse(hostile),
        (QList<PmsetAccessoryBatteryEntry> {{QStringLiteral("airpods"), 50}}));
}

TEST(SystemProfilerReportParserTest, TheFirstControllerIsTheReport)
{
    // The report is the first element of the outer array. That is why the check below looks for
    // "device_connected" at the top of the returned map and not under the outer key.
    const QByteArray json = R"({"SPBluetoothDataType":[{"controller_properties":{"controller_state":"attrib_on"},
        "device_connected":[{"AirPods Pro":{"device_address":"A1:B2:C3:D4:E5:F6","device_batteryLevelLeft":"85%",
        "device_productID":"0x2014"}}]}]})";
    const std::optional<QVariantMap> report = SystemProfilerReportParser::parse(json);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->contains(QStringLiteral("device_connected")));
}

TEST(SystemProfilerReportParserTest, OtherShapesTruncatedDeepAndHugeOutputsGiveNoReport)
{
    // Forty brackets open and forty close, so this text is complete JSON, unlike the cut-off one
    // in the list below.
    const QByteArray deep
        = QByteArray(R"({"SPBluetoothDataType":[)") + QByteArray(40, '[') + QByteArray(40, ']') + "]}";
    for (const QByteArray& output : {QByteArray(R"({"SPBluetoothDataType":[]})"), QByteArray("[1,2]"),
             QByteArray(R"({"SPBluetoothDataType":[{"device_connected":[)"),
             QByteArray(R"({"SPBluetoothDataType":[1]})"), deep,
             QByteArray(SystemProfilerReportParser::maximumSize + 1, ' '), QByteArray()}) {
        // Only the first 60 bytes go into the message, which keeps a failure on the oversized
        // output readable.
        EXPECT_EQ(SystemProfilerReportParser::parse(output), std::nullopt) << output.left(60).toStdString();
    }
}

// Wraps entries into an XML property list under "DeviceCache". The argument has to be a run of key
// and value pairs, because it is placed inside a dictionary as it stands.
QByteArray preferencesPlist(const QByteArray& deviceCache)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>DeviceCache</key><dict>)")
        + deviceCache + "</dict></dict></plist>";
}

TEST(BluetoothPreferencesTest, TheDeviceCacheGivesLevelsByAddressAndByName)
{
    // The first entry is found by its key, which is the address itself. The second has a key that
    // is no address and carries the address as data in a field. The third is no dictionary and
    // must not spoil the other two.
    const QByteArray plist = preferencesPlist(R"(
        <key>a1-b2-c3-d4-e5-f6</key><dict><key>Name</key><string>AirPods Pro</string>
            <key>BatteryPercentLeft</key><real>0.85</real><key>BatteryPercentCase</key><integer>1</integer></dict>
        <key>other</key><dict><key>DeviceAddress</key><data>MTE6MjI6MzM=</data>
            <key>BatteryPercent</key><integer>40</integer></dict>
        <key>broken</key><string>not a dictionary</string>)");
    const std::optional<BluetoothPreferences> preferences = BluetoothPreferences::decode(plist);
    ASSERT_TRUE(preferences);
    const BluetoothBatteryTables tables = preferences->collectBatteryLevels();
    // The case's integer 1 is a full battery, above the left earbud's 85.
    EXPECT_EQ(tables.addresses.value(QStringLiteral("a1b2c3d4e5f6")), 100);
    EXPECT_EQ(tables.addresses.value(QStringLiteral("112233")), 40);
    EXPECT_EQ(tables.names.value(QStringLiteral("airpodspro")), 100);
    // Lookups normalise their argument: capitals and colons find an entry stored with small
    // letters and hyphens.
    EXPECT_EQ(preferences->batteryLevelForAddress(QStringLiteral("A1:B2:C3:D4:E5:F6")), 100);
    EXPECT_EQ(preferences->batteryLevelForAddress(QStringLiteral("11:22:33")), 40);
    EXPECT_EQ(preferences->batteryLevelForName(QStringLiteral("airpods pro")), 100);
    // A name lookup ignores case but not punctuation. Both spellings would normalise to
    // "airpodspro", yet the one with a hyphen finds nothing, so this lookup is stricter than the
    // names table.
    EXPECT_EQ(preferences->batteryLevelForName(QStringLiteral("AirPods-Pro")), std::nullopt);
}

TEST(BluetoothPreferencesTest, TruncatedDeepAndHugeListsDecodeToNothing)
{
    const QByteArray plist
        = preferencesPlist("<key>x</key><dict><key>BatteryPercent</key><integer>40</integer></dict>");
    // The uncut list is valid, so the failure comes from the missing half; the entries read up to
    // the cut are not handed out.
    EXPECT_FALSE(BluetoothPreferences::decode(plist.left(plist.size() / 2)));
    QByteArray deep = "<key>x</key>";
    for (int i = 0; i < 40; ++i) {
        deep += "<dict><key>k</key>";
    }
    for (int i = 0; i < 40; ++i) {
        deep += "</dict>";
    }
    const std::optional<BluetoothPreferences> nested = BluetoothPreferences::decode(preferencesPlist(deep));
    // Two outcomes are accepted: the decoder may refuse the nested list, or decode it and find no
    // address with a level.
    EXPECT_TRUE(!nested || nested->collectBatteryLevels().addresses.isEmpty());
    EXPECT_FALSE(BluetoothPreferences::decode(QByteArray(1 << 20, 'x')));
    // This list is complete, but its root is an array where a dictionary is needed.
    EXPECT_FALSE(BluetoothPreferences::decode("<plist><array/></plist>"));
}

} // namespace
} // namespace larkspire
