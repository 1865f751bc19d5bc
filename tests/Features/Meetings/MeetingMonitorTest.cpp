/*
 * Drives the monitor with a fake device list and checks the state it derives: which apps record,
 * on which microphones, and which of those are muted or can be muted. Each device change leads to
 * a new reading, and onChange receives it only when it differs from the last one. The fixture
 * collects these states, so tests can count publications as well as inspect them.
 */
#include "FakeAudioInputDevices.h"

#include "Features/Meetings/MeetingMonitor.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::runningMicrophone;
using testing::stream;

// Streams of this process are the program's own and must not count as a call.
constexpr qint64 ownProcess = 4242;

class MeetingMonitorTest : public ::testing::Test {
protected:
    MeetingMonitorTest()
    {
        monitor.onChange = [this](const MeetingDeviceState& state) { published.append(state); };
    }

    testing::FakeAudioInputDevices devices;
    testing::FixedCameraUseProbe cameras;
    MeetingMonitor monitor {devices, cameras, ownProcess};
    QList<MeetingDeviceState> published;
};

TEST_F(MeetingMonitorTest, ProcessesOfOneAppMergeIntoOneRecorder)
{
    monitor.start();
    monitor.start();
    EXPECT_EQ(devices.starts, 1);
    // Six streams leave three recorders: processes 10 and 12 merge into Firefox, the own process
    // and the sound panel are dropped, and arecord stays without a microphone because device 40 is
    // not listed.
    devices.set({runningMicrophone(3), runningMicrophone(1)},
        {stream(10, QStringLiteral("firefox-esr"), 3), stream(11, QStringLiteral("telegram-desktop"), 1),
            stream(12, QStringLiteral("firefox"), 1), stream(ownProcess, QStringLiteral("larkspire"), 1),
            stream(13, QStringLiteral("pavucontrol"), 1),
            // A stream from no observed device: a monitor of an output.
            stream(14, QStringLiteral("arecord"), 40)});
    ASSERT_EQ(published.size(), 1);
    const MeetingDeviceState& state = monitor.state();
    ASSERT_EQ(state.recorders.size(), 3);
    EXPECT_EQ(state.recorders[0].app.name, QStringLiteral("Firefox"));
    // Merged microphones come in ascending order, unlike the running ones below, which keep the
    // device order 3, 1.
    EXPECT_EQ(state.recorders[0].microphones, (QList<quint32> {1, 3}));
    EXPECT_EQ(state.recorders[0].processIds, (QList<qint64> {10, 12}));
    EXPECT_EQ(state.recorders[1].app.kind, MeetingApp::Kind::call);
    EXPECT_TRUE(state.recorders[2].microphones.isEmpty());
    // An app with no known microphone is given all running ones.
    EXPECT_EQ(state.microphones(state.recorders[2].app), (QList<quint32> {3, 1}));
    EXPECT_EQ(state.runningMicrophones, (QList<quint32> {3, 1}));
    EXPECT_TRUE(monitor.isPolling());

    // An equal reading publishes nothing.
    monitor.refresh();
    EXPECT_EQ(published.size(), 1);
}

TEST_F(MeetingMonitorTest, MutedAndMutableFollowWhatTheDeviceLetsBeSet)
{
    // The flag decides where it can be set, so microphone 4 is not muted despite level 0. Without
    // a settable flag, a level as low as 0.0005 counts as muted. Microphone 3 is muted but offers
    // no way to change it, so it is not mutable.
    AudioInputDevice byFlag = runningMicrophone(1, true);
    byFlag.level = 0;
    AudioInputDevice byLevel = runningMicrophone(2);
    byLevel.canSetMute = false;
    byLevel.level = 0.0005;
    AudioInputDevice readOnly = runningMicrophone(3, true);
    readOnly.canSetMute = false;
    readOnly.canSetLevel = false;
    AudioInputDevice liveByFlag = runningMicrophone(4);
    liveByFlag.level = 0;
    monitor.start();
    devices.set({byFlag, byLevel, readOnly, liveByFlag}, {stream(5, QStringLiteral("zoom"), 1)});
    EXPECT_EQ(monitor.state().mutedMicrophones, (QSet<quint32> {1, 2, 3}));
    EXPECT_EQ(monitor.state().mutableMicrophones, (QSet<quint32> {1, 2, 4}));
}

TEST_F(MeetingMonitorTest, TheCameraCountsOnlyWithARunningMicrophone)
{
    cameras.isInUse = true;
    AudioInputDevice idle = runningMicrophone(1);
    idle.isRunning = false;
    monitor.start();
    // A stream and a camera in use are not enough: with the microphone idle the state stays empty
    // and no poll runs.
    devices.set({idle}, {stream(5, QStringLiteral("zoom"), 1)});
    EXPECT_EQ(monitor.state(), MeetingDeviceState());
    EXPECT_FALSE(monitor.isPolling());
    devices.set({runningMicrophone(1)}, {stream(5, QStringLiteral("zoom"), 1)});
    EXPECT_TRUE(monitor.state().isCameraOn);

    // The microphone unplugged: the poll stops and the state empties.
    devices.set({});
    EXPECT_EQ(monitor.state(), MeetingDeviceState());
    EXPECT_FALSE(monitor.isPolling());
}

TEST_F(MeetingMonitorTest, StopPublishesTheEmptyStateOnceAndThenHearsNothing)
{
    monitor.start();
    devices.set({runningMicrophone(1)}, {stream(5, QStringLiteral("zoom"), 1)});
    monitor.stop();
    monitor.stop();
    EXPECT_EQ(devices.stops, 1);
    // One reading and one empty state; the second stop() adds nothing.
    ASSERT_EQ(published.size(), 2);
    EXPECT_EQ(published.last(), MeetingDeviceState());
    // The fake still emits changed() here, but a stopped monitor must not react.
    devices.set({runningMicrophone(2)}, {stream(5, QStringLiteral("zoom"), 2)});
    EXPECT_EQ(published.size(), 2);
    EXPECT_FALSE(monitor.isPolling());
}

} // namespace
} // namespace larkspire
