/*
 * Checks the limits on what a Bluetooth device can say about itself. A property map with oversized
 * texts and an overlong list is turned into a record, whose fields must come out cut to the
 * maximums of the class.
 */
#include "Platform/Linux/BlueZDeviceDirectory.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(BlueZDeviceDirectory, cutsEveryTextOfADeviceBeforeItIsKept)
{
    const QString huge(1000000, u'N');
    const QString headset = QStringLiteral("0000110b-0000-1000-8000-00805f9b34fb");
    // 100001 entries, with an ordinary one in front to show that the start of the list is kept.
    const QStringList uuids = QStringList(100000, headset) << huge;
    // Name and Alias hold the same text, so it does not matter here which becomes the record's
    // name.
    const BlueZDeviceDirectory::Interfaces interfaces {{QStringLiteral("org.bluez.Device1"),
        {{QStringLiteral("Connected"), true}, {QStringLiteral("Name"), huge}, {QStringLiteral("Alias"), huge},
            {QStringLiteral("Address"), huge}, {QStringLiteral("Modalias"), huge}, {QStringLiteral("UUIDs"), uuids}}}};

    const std::optional<BluetoothDeviceRecord> record
        = BlueZDeviceDirectory::record(QStringLiteral("/org/bluez/hci0/dev_1"), interfaces);
    ASSERT_TRUE(record);
    const QString kept = huge.left(BlueZDeviceDirectory::maximumTextCharacters);
    EXPECT_EQ(record->name, kept);
    EXPECT_EQ(record->address, kept);
    EXPECT_EQ(record->modalias, kept);
    ASSERT_EQ(record->serviceUUIDs.size(), BlueZDeviceDirectory::maximumServiceUUIDs);
    EXPECT_EQ(record->serviceUUIDs.constFirst(), headset);
}

} // namespace
} // namespace larkspire
