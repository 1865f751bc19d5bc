/*
 * Checks the connectivity settings store against the shared table of defaults, then its cleaning
 * of values and its four group resets. The fixture builds a new store on its own defaults for each
 * test, so nothing carries over between tests. Tests reach the settings as tuples of references,
 * which the shared helpers compare with the table or turn into key lists. Some tests write through
 * a setting and others write the raw key, because cleaning has to hold on both paths.
 */
#include "Core/Settings/ConnectivitySettingsStore.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace larkspire;
using larkspire::testing::TestDefaults;

namespace {

// Returns references, not copies, so the helpers work on the live settings of the store passed in,
// which must outlive the tuple. A setting left out here escapes both the table check and the check
// of the combined resets.
auto allSettings(ConnectivitySettingsStore& s)
{
    return std::tie(s.isHotspotLiveActivityEnabled, s.isFocusLiveActivityEnabled, s.isFocusOnAutoHideEnabled,
        s.focusOnTemporaryActivityDuration, s.focusAppearanceStyle, s.isBluetoothTemporaryActivityEnabled,
        s.bluetoothTemporaryActivityDuration, s.bluetoothAppearanceStyle, s.isBluetoothBatteryStrokeEnabled,
        s.bluetoothBatteryIndicatorStyle, s.isWifiTemporaryActivityEnabled, s.wifiTemporaryActivityDuration,
        s.isVpnTemporaryActivityEnabled, s.vpnTemporaryActivityDuration, s.isVpnDisconnectedTemporaryActivityEnabled,
        s.vpnDisconnectedTemporaryActivityDuration, s.isNoInternetTemporaryActivityEnabled, s.isVPNDetailVisible,
        s.hotspotAppearanceStyle, s.selectedVPNID, s.isFocusOffTemporaryActivityEnabled,
        s.focusOffTemporaryActivityDuration);
}

class ConnectivitySettingsStoreTest : public ::testing::Test {
protected:
    // Declared before the settings because they are constructed from its defaults. Members are
    // destroyed in reverse order, so the defaults also outlive the settings.
    TestDefaults store;
    ConnectivitySettingsStore settings {store.defaults};
};

} // namespace

TEST_F(ConnectivitySettingsStoreTest, EverySettingIsInTheTableWithItsOwnDefault)
{
    // The call inside decltype is never evaluated; only the tuple's type is used. Adding a setting
    // to the list means raising this number too.
    EXPECT_EQ(std::tuple_size_v<decltype(allSettings(settings))>, 22);
    larkspire::testing::expectAllMatchTable(allSettings(settings));
}

TEST_F(ConnectivitySettingsStoreTest, EveryDurationIsKeptWithinOneToFiveSeconds)
{
    for (StoredDefault<qint64>* duration :
        {&settings.focusOnTemporaryActivityDuration, &settings.bluetoothTemporaryActivityDuration,
            &settings.wifiTemporaryActivityDuration, &settings.vpnTemporaryActivityDuration,
            &settings.vpnDisconnectedTemporaryActivityDuration, &settings.focusOffTemporaryActivityDuration}) {
        // Below the range: 0 becomes 1. Looking at the stored value shows that the cleaned number
        // is what gets written, not just what is read back.
        duration->set(0);
        EXPECT_EQ(store.defaults.storedValue(duration->key()), QVariant(qint64(1))) << duration->key().toStdString();
        // Above the range: 12 becomes 5, this time seen through the setting itself.
        duration->set(12);
        EXPECT_EQ(duration->value(), 5) << duration->key().toStdString();
    }
}

TEST_F(ConnectivitySettingsStoreTest, AnAppearanceThatNamesNoCaseReadsTheDefault)
{
    // Written straight to the defaults, since the typed setter takes only the enum and could not
    // produce an unknown name.
    store.defaults.setValue(settings.focusAppearanceStyle.key(), QStringLiteral("sparkles"));
    EXPECT_EQ(settings.focusAppearanceStyle.value(), FocusAppearanceStyle::iconsOnly);
}

TEST_F(ConnectivitySettingsStoreTest, EachResetWritesItsOwnGroupOnce)
{
    using larkspire::testing::expectResetWritesEachKeyOnce;
    ConnectivitySettingsStore& s = settings;
    // The key list is spelled out per group, so a setting moved from one reset to another has to
    // move here as well.
    expectResetWritesEachKeyOnce(
        s, [&s] { s.resetFocus(); },
        larkspire::testing::keysOf(
            std::tie(s.isFocusLiveActivityEnabled, s.isFocusOnAutoHideEnabled, s.focusOnTemporaryActivityDuration,
                s.focusAppearanceStyle, s.isFocusOffTemporaryActivityEnabled, s.focusOffTemporaryActivityDuration)));
    expectResetWritesEachKeyOnce(
        s, [&s] { s.resetBluetooth(); },
        larkspire::testing::keysOf(std::tie(s.isBluetoothTemporaryActivityEnabled, s.bluetoothTemporaryActivityDuration,
            s.bluetoothAppearanceStyle, s.isBluetoothBatteryStrokeEnabled, s.bluetoothBatteryIndicatorStyle)));
    expectResetWritesEachKeyOnce(
        s, [&s] { s.resetWifi(); },
        larkspire::testing::keysOf(std::tie(s.isHotspotLiveActivityEnabled, s.isWifiTemporaryActivityEnabled,
            s.wifiTemporaryActivityDuration, s.isNoInternetTemporaryActivityEnabled, s.hotspotAppearanceStyle)));
    expectResetWritesEachKeyOnce(
        s, [&s] { s.resetVpn(); },
        larkspire::testing::keysOf(std::tie(s.isVpnTemporaryActivityEnabled, s.vpnTemporaryActivityDuration,
            s.isVpnDisconnectedTemporaryActivityEnabled, s.vpnDisconnectedTemporaryActivityDuration,
            s.isVPNDetailVisible, s.selectedVPNID)));
}

TEST_F(ConnectivitySettingsStoreTest, TheFourResetsTogetherRestoreEverySettingOnce)
{
    // The groups hold 6, 5, 5 and 6 keys, which makes the 22 of the full list. A key shared by two
    // resets would be written twice, and a key in none of them would be missed.
    larkspire::testing::expectResetWritesEachKeyOnce(
        settings,
        [this] {
            settings.resetFocus();
            settings.resetBluetooth();
            settings.resetWifi();
            settings.resetVpn();
        },
        larkspire::testing::keysOf(allSettings(settings)));
    larkspire::testing::expectAllMatchTable(allSettings(settings));
}

TEST_F(ConnectivitySettingsStoreTest, ResetsRestoreChangedValuesAndPublishUnchangedOnes)
{
    // Two values of the VPN group and one of the Wi-Fi group are changed, so that each reset can
    // be seen to leave the other group alone.
    settings.selectedVPNID.set(QStringLiteral("office"));
    settings.isVPNDetailVisible.set(true);
    settings.hotspotAppearanceStyle.set(HotspotAppearanceStyle::battery);
    std::vector<bool> published;
    // Dropping the first delivery leaves just what is published after subscribing. This setting is
    // never changed in the test, so the single true expected below comes from the reset writing
    // the same value again.
    Subscription token = settings.isHotspotLiveActivityEnabled.subscribe(
        nullptr, [&published](const bool& v) { published.push_back(v); }, {.dropFirst = true});

    settings.resetWifi();
    EXPECT_EQ(settings.hotspotAppearanceStyle.value(), HotspotAppearanceStyle::minimal);
    EXPECT_EQ(settings.selectedVPNID.value(), QStringLiteral("office"));
    EXPECT_TRUE(settings.isVPNDetailVisible.value());
    EXPECT_EQ(published, std::vector<bool> {true});

    // The VPN values survived the Wi-Fi reset above and go back to their defaults only now.
    settings.resetVpn();
    EXPECT_EQ(settings.selectedVPNID.value(), QString());
    EXPECT_FALSE(settings.isVPNDetailVisible.value());
}
