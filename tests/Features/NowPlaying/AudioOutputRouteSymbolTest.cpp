/*
 * Checks which symbol name stands for an audio output, chosen from its transport code and, for
 * several transports, from words in its name.
 */
#include "Features/NowPlaying/AudioOutputRouteSymbol.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

struct SymbolCase {
    quint32 transport;
    const char* name;
    const char* symbol;
};

TEST(AudioOutputRouteSymbol, followsTheTransportAndTheLowerCasedName)
{
    // The pairs show what wins: "MacBook Pro Speakers" gets the speaker, not the computer, and
    // "AirPods Max" its own symbol, not the plain one. Names match in either case, and "airpods3"
    // works without a space. Codes have four characters, hence the space in "usb ". Transport 0
    // falls back to the generic speaker.
    const SymbolCase cases[] = {
        {transportCode("airp"), "Living Room", "airplayaudio"},
        {transportCode("bltn"), "MacBook Pro Speakers", "hifispeaker.fill"},
        {transportCode("bltn"), "MacBook Air", "macbook"},
        {transportCode("bltn"), "Built-in Audio Analog Stereo", "speaker.wave.2.fill"},
        {transportCode("blue"), "AirPods Max", "airpodsmax"},
        {transportCode("blue"), "Ada's AirPods Pro", "airpods.pro"},
        {transportCode("blea"), "AirPods 4", "airpods.gen4"},
        {transportCode("blue"), "airpods3", "airpods.gen3"},
        {transportCode("blue"), "AirPods", "airpods"},
        {transportCode("blue"), "Kitchen Speaker", "hifispeaker.fill"},
        {transportCode("blue"), "WH-1000XM5", "headphones"},
        {transportCode("usb "), "USB Headphones", "headphones"},
        {transportCode("thun"), "Dock", "hifispeaker.fill"},
        {transportCode("hdmi"), "HDMI / DisplayPort 2 Output", "tv"},
        {transportCode("dprt"), "Monitor", "tv"},
        {0, "Null Output", "speaker.wave.2.fill"},
    };
    for (const SymbolCase& entry : cases) {
        const AudioOutputRoute route {1, QString::fromUtf8(entry.name), entry.transport, false};
        EXPECT_EQ(AudioOutputRouteSymbol::systemImageName(route), QString::fromLatin1(entry.symbol)) << entry.name;
    }
}

// An empty variant and a plain string give the fallback, even when the string reads like a
// transport; the variant must hold a route for its transport to count.
TEST(AudioOutputRouteSymbol, anythingButARouteShowsTheGenericSymbol)
{
    const AudioOutputRouteSymbol symbols;
    EXPECT_EQ(symbols.of(QVariant()), u"airplayaudio");
    EXPECT_EQ(symbols.of(QStringLiteral("hdmi")), u"airplayaudio");
    EXPECT_EQ(symbols.of(QVariant::fromValue(AudioOutputRoute {3, QStringLiteral("TV"), transportCode("hdmi"), true})),
        u"tv");
}

} // namespace
} // namespace larkspire
