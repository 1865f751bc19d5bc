/*
 * Lists and switches the outputs of a PulseAudio daemon through the on-demand routing, and checks
 * the module's transport and sorting rules without a daemon. The fixture adds a second sink,
 * points this process at the daemon and makes a first, empty listing; the tests then list again
 * and pass the ids they get to setCurrentRoute. What the server really took as its default is read
 * back with pactl, apart from the code under test.
 */
#include "Platform/Linux/SoundServerModule/PulseAudioOutputRouting.h"
#include "Platform/Linux/OnDemandAudioOutputRouting.h"

#include "Support/PulseAudioServer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

// A real PulseAudio daemon with two null sinks, started by the test, and the
// sound-server module as the program loads it.
class PulseAudioOutputRoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << "pulseaudio did not start";
        server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
            QStringLiteral("sink_name=aside"), QStringLiteral("sink_properties=device.description=Aside-Speakers")});
        server.pointAtIt();
        // The first listing, made as the features are made, leaves the module to load beside it.
        ASSERT_TRUE(routing.availableRoutes().isEmpty());
    }
    QString defaultSink() const { return server.pactl({QStringLiteral("get-default-sink")}).trimmed(); }

    testing::PulseAudioServer server;
    // Declared after the server, so it is destroyed first, while the daemon object still exists.
    OnDemandAudioOutputRouting routing {QStringLiteral(LARKSPIRE_SOUND_SERVER_MODULE)};
};

TEST_F(PulseAudioOutputRoutingTest, listsBothOutputsWithTheCurrentOneFirstAndNoZeroId)
{
    // The test does not wait between the fixture's empty listing and this one, which must already
    // be complete.
    const QList<AudioOutputRoute> routes = routing.availableRoutes();
    ASSERT_EQ(routes.size(), 2);
    EXPECT_EQ(routes[0].name, u"HUD-Test-Sink");
    EXPECT_TRUE(routes[0].isCurrent);
    EXPECT_EQ(routes[1].name, u"Aside-Speakers");
    EXPECT_FALSE(routes[1].isCurrent);
    EXPECT_NE(routes[0].id, 0u);
    EXPECT_NE(routes[1].id, 0u);
}

TEST_F(PulseAudioOutputRoutingTest, switchesTheDefaultOutputByTheSinksName)
{
    const QList<AudioOutputRoute> routes = routing.availableRoutes();
    ASSERT_EQ(routes.size(), 2);
    EXPECT_TRUE(routing.setCurrentRoute(routes[1].id));
    EXPECT_EQ(defaultSink(), u"aside");
    const QList<AudioOutputRoute> after = routing.availableRoutes();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].name, u"Aside-Speakers");
    EXPECT_TRUE(after[0].isCurrent);
    // No route carries id 0 and 999 was not listed: both are refused, and the default stays where
    // the switch above put it.
    EXPECT_FALSE(routing.setCurrentRoute(0));
    EXPECT_FALSE(routing.setCurrentRoute(999));
    EXPECT_EQ(defaultSink(), u"aside");
}

TEST_F(PulseAudioOutputRoutingTest, withoutTheServerThereAreNoOutputs)
{
    server.stop();
    EXPECT_TRUE(routing.availableRoutes().isEmpty());
    EXPECT_FALSE(routing.setCurrentRoute(1));
}

TEST(PulseAudioOutputRoutingRules, transportAndOrder)
{
    EXPECT_EQ(PulseAudioOutputRouting::transportType(u"usb"_s, {}, {}), transportCode("usb "));
    EXPECT_EQ(PulseAudioOutputRouting::transportType(u"bluetooth"_s, {}, {}), transportCode("blue"));
    // For a pci device the port name decides: an hdmi port gives "hdmi", an analog speaker port
    // the built-in code.
    EXPECT_EQ(PulseAudioOutputRouting::transportType(u"pci"_s, {}, u"hdmi-output-0"_s), transportCode("hdmi"));
    EXPECT_EQ(PulseAudioOutputRouting::transportType(u"pci"_s, {}, u"analog-output-speaker"_s), transportCode("bltn"));
    EXPECT_EQ(PulseAudioOutputRouting::transportType({}, {}, {}), 0u);
    // The current route leads although "Zed" is last by name. The others sort without regard to
    // case, a before b and B; those two compare equal and stay in the order 1, 4. Comparing by
    // character code would put "B" first.
    QList<AudioOutputRoute> routes {
        {1, u"b"_s, 0, false}, {2, u"Zed"_s, 0, true}, {3, u"a"_s, 0, false}, {4, u"B"_s, 0, false}};
    PulseAudioOutputRouting::sortRoutes(routes);
    EXPECT_EQ(routes[0].id, 2u);
    EXPECT_EQ(routes[1].id, 3u);
    EXPECT_EQ(routes[2].id, 1u);
    EXPECT_EQ(routes[3].id, 4u);
}

} // namespace
} // namespace larkspire
