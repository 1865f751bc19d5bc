#include "FakeAudioInputDevices.h"

#include "Features/Meetings/MicrophoneControl.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::runningMicrophone;

AudioInputDevice levelOnly(quint32 id, double level)
{
    AudioInputDevice device = runningMicrophone(id);
    device.canSetMute = false;
    device.level = level;
    return device;
}

class MicrophoneControlTest : public ::testing::Test {
protected:
    double levelOf(quint32 id) { return devices.find(id)->level; }
    QVariantMap stored() const { return defaults.dictionaryValue(MicrophoneControl::storeKey()); }

    testing::InMemoryUserDefaults defaults;
    testing::FakeAudioInputDevices devices;
};

TEST_F(MicrophoneControlTest, ADeviceWithAMuteFlagIsMutedByItAlone)
{
    MicrophoneControl control(devices, defaults);
    devices.set({runningMicrophone(1)});
    EXPECT_EQ(control.method(1), MicrophoneControl::Method::mute);
    EXPECT_EQ(control.setMuted(true, 1), true);
    EXPECT_EQ(devices.writes, QStringList {QStringLiteral("1 mute 1")});
    EXPECT_EQ(stored(), (QVariantMap {{QStringLiteral("mic1"), -1.0}}));
    EXPECT_EQ(control.setMuted(false, 1), false);
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(MicrophoneControlTest, TheLevelPathSavesAndRestoresTheLevel)
{
    MicrophoneControl control(devices, defaults);
    devices.set({levelOnly(1, 0.6), levelOnly(2, 0), levelOnly(3, 0.0005), levelOnly(4, 0.3)});
    EXPECT_EQ(control.method(1), MicrophoneControl::Method::volume);
    // Muted twice: the second finds 0 and keeps the first's level.
    EXPECT_EQ(control.setMuted(true, 1), true);
    EXPECT_EQ(control.setMuted(true, 1), true);
    EXPECT_EQ(levelOf(1), 0);
    EXPECT_EQ(stored(), (QVariantMap {{QStringLiteral("mic1"), 0.6}}));
    EXPECT_EQ(control.setMuted(false, 1), false);
    EXPECT_DOUBLE_EQ(levelOf(1), 0.6);
    EXPECT_TRUE(stored().isEmpty());

    // Already silent: nothing saved, unmuting gives the fallback level.
    EXPECT_EQ(control.setMuted(true, 2), true);
    EXPECT_EQ(control.setMuted(false, 2), false);
    EXPECT_DOUBLE_EQ(levelOf(2), MicrophoneControl::fallbackLevel);
    // Never muted by us: a live level stays, a silent one gets the fallback.
    EXPECT_EQ(control.setMuted(false, 4), false);
    EXPECT_DOUBLE_EQ(levelOf(4), 0.3);
    EXPECT_EQ(control.setMuted(false, 3), false);
    EXPECT_DOUBLE_EQ(levelOf(3), MicrophoneControl::fallbackLevel);
}

TEST_F(MicrophoneControlTest, NothingIsWrittenToADeviceThatCannotBeSet)
{
    MicrophoneControl control(devices, defaults);
    AudioInputDevice fixed = runningMicrophone(1);
    fixed.canSetMute = false;
    fixed.canSetLevel = false;
    devices.set({fixed, runningMicrophone(2)});
    devices.refusing.insert(2);
    EXPECT_EQ(control.method(0), std::nullopt);
    EXPECT_EQ(control.setMuted(true, 0), std::nullopt);
    EXPECT_EQ(control.setMuted(true, 1), std::nullopt);
    EXPECT_EQ(control.setMuted(true, 2), std::nullopt);
    EXPECT_EQ(control.setMuted(true, 9), std::nullopt);
    EXPECT_TRUE(devices.writes.isEmpty());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(MicrophoneControlTest, WhatARunLeftSilencedIsRestoredOnceItsDeviceShows)
{
    {
        MicrophoneControl crashed(devices, defaults);
        devices.set({runningMicrophone(1), levelOnly(2, 0.5)});
        crashed.setMuted(true, 1);
        crashed.setMuted(true, 2);
    }
    testing::FakeAudioInputDevices restarted;
    MicrophoneControl control(restarted, defaults);
    AudioInputDevice flagged = runningMicrophone(7, true);
    flagged.name = QStringLiteral("mic1");
    restarted.set({flagged});
    EXPECT_FALSE(restarted.find(7)->isMuted);
    EXPECT_EQ(stored().keys(), QStringList {QStringLiteral("mic2")});
    AudioInputDevice silenced = levelOnly(8, 0);
    silenced.name = QStringLiteral("mic2");
    restarted.set({flagged, silenced});
    EXPECT_DOUBLE_EQ(restarted.find(8)->level, 0.5);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(defaults.storedKeys().contains(MicrophoneControl::storeKey()));

    // Muted in this run: not undone by the next reading.
    control.setMuted(true, 7);
    restarted.set({*restarted.find(7), silenced});
    EXPECT_TRUE(restarted.find(7)->isMuted);
}

// The devices were listed before the control was made, so nothing was restored
// yet when the user muted again from the notch.
TEST_F(MicrophoneControlTest, AMuteMadeBeforeTheLeftoverIsRestoredIsNotUndoneByIt)
{
    defaults.setValue(
        MicrophoneControl::storeKey(), QVariantMap {{QStringLiteral("mic1"), -1.0}, {QStringLiteral("mic2"), 0.5}});
    devices.set({runningMicrophone(1, true), levelOnly(2, 0)});
    MicrophoneControl control(devices, defaults);
    EXPECT_EQ(control.setMuted(true, 1), true);
    EXPECT_EQ(control.setMuted(true, 2), true);
    devices.set({*devices.find(1), *devices.find(2)});
    EXPECT_TRUE(devices.find(1)->isMuted);
    EXPECT_EQ(levelOf(2), 0);
    // Unmuted by this run, the level from before the earlier run comes back.
    EXPECT_EQ(control.setMuted(false, 2), false);
    EXPECT_DOUBLE_EQ(levelOf(2), 0.5);
    EXPECT_EQ(stored().keys(), QStringList {QStringLiteral("mic1")});
}

// Gone from the list when unmuted (the reading stopped, the server restarted
// and gave the id to another device): written by the name it had.
TEST_F(MicrophoneControlTest, ADeviceThatLeftTheListIsUnmutedByItsName)
{
    MicrophoneControl control(devices, defaults);
    devices.set({runningMicrophone(1), levelOnly(2, 0.6), levelOnly(3, 0)});
    for (const quint32 id : {1u, 2u, 3u}) {
        EXPECT_EQ(control.setMuted(true, id), true);
    }
    AudioInputDevice other = runningMicrophone(1);
    other.name = QStringLiteral("headset");
    devices.set({other});
    devices.writes.clear();
    for (const quint32 id : {1u, 2u, 3u}) {
        EXPECT_EQ(control.setMuted(false, id), false);
    }
    EXPECT_EQ(devices.writes,
        (QStringList {QStringLiteral("mic1 restore mute"), QStringLiteral("mic2 restore level 0.6"),
            QStringLiteral("mic3 restore level 0.75")}));
    EXPECT_TRUE(stored().isEmpty());
    // Never silenced by this control: nothing to give back.
    EXPECT_EQ(control.setMuted(false, 5), std::nullopt);
}

} // namespace
} // namespace larkspire
