/*
 * Checks the pure steps that turn raw network readings into what the connectivity views show. A
 * path reading is evaluated into three flags, names and a signal level, and the smaller
 * conversions behind that are tested at their limits. The parser of the wireless table, which
 * supplies a level in dBm, is fed a literal table, and the duration text is tested with clocks
 * that run backwards or are not finite.
 */
#include "Features/Connectivity/ConnectivityEvaluation.h"
#include "Features/Connectivity/ConnectivityDuration.h"
#include "Platform/Linux/ProcNetWireless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace larkspire {
namespace {

// The base reading is online Wi-Fi with name and level; each case copies it and changes only what
// it is about.
NetworkPathReading wifiPath()
{
    NetworkPathReading reading;
    reading.isSatisfied = true;
    reading.usesWifi = true;
    reading.interfaces = {QStringLiteral("wlan0")};
    reading.wifiSsid = QByteArray("Home");
    reading.wifiRssi = -60;
    return reading;
}

TEST(ConnectivityEvaluationTest, APathGivesTheFlagsTheNameAndTheLevel)
{
    const ConnectivityEvaluation home = ConnectivityEvaluation::evaluate(wifiPath());
    // The three flags stand for Wi-Fi, hotspot and VPN, in this order.
    EXPECT_EQ(home.status, (WifiStatus {true, false, false}));
    EXPECT_EQ(home.wifiName, QStringLiteral("Home"));
    EXPECT_DOUBLE_EQ(home.wifiSignalLevel, 0.5);
    EXPECT_TRUE(home.isInternetAvailable);

    // A metered Wi-Fi path is a personal hotspot: no name, no level.
    NetworkPathReading metered = wifiPath();
    // The metered mark moves the path from the first flag to the second; the two are not set
    // together. The level is then a plain 0, below the 0.08 that a weak Wi-Fi signal still gets.
    metered.isExpensive = true;
    const ConnectivityEvaluation hotspot = ConnectivityEvaluation::evaluate(metered);
    EXPECT_EQ(hotspot.status, (WifiStatus {false, true, false}));
    EXPECT_EQ(hotspot.wifiName, std::nullopt);
    EXPECT_EQ(hotspot.wifiSignalLevel, 0);

    // No internet: nothing, even over a tunnel.
    NetworkPathReading offline = wifiPath();
    // The missing internet decides first: the Wi-Fi mark and the tunnel interface are both still
    // present, yet no flag is set.
    offline.isSatisfied = false;
    offline.interfaces.append(QStringLiteral("utun0"));
    const ConnectivityEvaluation none = ConnectivityEvaluation::evaluate(offline);
    EXPECT_EQ(none.status, (WifiStatus {false, false, false}));
    EXPECT_FALSE(none.isInternetAvailable);

    // A wired path with a tunnel in capitals, and the VPN's name trimmed.
    NetworkPathReading wired;
    // Wi-Fi is not marked here, so the VPN flag rests on the interface and the name alone, and can
    // be set without either wireless flag.
    wired.isSatisfied = true;
    wired.interfaces = {QStringLiteral("eth0"), QStringLiteral("UTUN3")};
    wired.vpnName = QStringLiteral("  Office\n");
    const ConnectivityEvaluation tunnel = ConnectivityEvaluation::evaluate(wired);
    EXPECT_EQ(tunnel.status, (WifiStatus {false, false, true}));
    EXPECT_EQ(tunnel.vpnName, QStringLiteral("Office"));
}

TEST(ConnectivityEvaluationTest, SignalLevelsNamesAndTunnelInterfaces)
{
    // The values fit a straight line from -90 dBm to -30 dBm, (rssi + 90) / 60, so -60 gives 30 /
    // 60 = 0.5. Results are held between 0.08 and 1.
    for (const auto& [rssi, level] :
        std::initializer_list<std::pair<int, double>> {{0, 1.0}, {-30, 1.0}, {-60, 0.5}, {-90, 0.08}, {-100, 0.08}}) {
        EXPECT_DOUBLE_EQ(ConnectivityEvaluation::signalLevel(rssi), level) << rssi;
    }
    // Strength is a percentage divided by 100 with the same lower bound, so 3 becomes 0.08 and not
    // 0.03.
    for (const auto& [strength, level] :
        std::initializer_list<std::pair<int, double>> {{100, 1.0}, {64, 0.64}, {3, 0.08}, {0, 0.08}}) {
        EXPECT_DOUBLE_EQ(ConnectivityEvaluation::signalLevelFromStrength(strength), level) << strength;
    }
    // Without a dBm level the access point's strength counts.
    NetworkPathReading noTable = wifiPath();
    // The dBm level has to be removed first, as it takes precedence over the strength.
    noTable.wifiRssi.reset();
    noTable.wifiStrength = 70;
    EXPECT_DOUBLE_EQ(ConnectivityEvaluation::evaluate(noTable).wifiSignalLevel, 0.7);

    // A name made only of spaces counts as no name. Otherwise trimming touches just the ends, so
    // the line break inside the last name below stays.
    EXPECT_EQ(ConnectivityEvaluation::networkName(QByteArray("   ")), std::nullopt);
    EXPECT_EQ(ConnectivityEvaluation::networkName(QByteArray(" Café\n")), QStringLiteral("Café"));
    // Bytes that are no UTF-8 are replaced, never dropped or fatal.
    EXPECT_EQ(ConnectivityEvaluation::networkName(QByteArray("Net\xff\xfe")), QStringLiteral("Net\uFFFD\uFFFD"));
    EXPECT_EQ(ConnectivityEvaluation::networkName(QByteArray("Line\nBreak")), QStringLiteral("Line\nBreak"));

    // Interfaces are told by the start of their name, regardless of case and of what follows.
    for (const char* name : {"utun2", "ipsec0", "ppp0", "tun0", "wg0", "WG-office"}) {
        EXPECT_TRUE(ConnectivityEvaluation::isTunnelInterface(QString::fromLatin1(name))) << name;
    }
    for (const char* name : {"eth0", "wlan0", "lo", "virbr0"}) {
        EXPECT_FALSE(ConnectivityEvaluation::isTunnelInterface(QString::fromLatin1(name))) << name;
    }
}

TEST(ConnectivityEvaluationTest, TheWirelessTableGivesTheLevelOfItsInterface)
{
    // The two heading lines and the varying indentation belong to the kernel's format. The level
    // is the third value after the colon and may end in a dot, as "-56." does.
    const QByteArray table = "Inter-| sta-|   Quality        |   Discarded packets               | Missed | WE\n"
                             " face | tus | link level noise |  nwid  crypt   frag  retry   misc | beacon | 22\n"
                             "wlp2s0: 0000   54.  -56.  -256        0      0      0      0    211        0\n"
                             " wlan1: 0000   70.  -40   -256        0      0      0      0      0        0\n"
                             " wlan2: 0000   70.  200.  -256        0      0      0      0      0        0\n"
                             " wlan3: garbled\n";
    EXPECT_EQ(ProcNetWireless::signalLevel(table, QStringLiteral("wlp2s0")), -56);
    EXPECT_EQ(ProcNetWireless::signalLevel(table, QStringLiteral("wlan1")), -40);
    // A level that is no negative number of dBm, a broken line, an absent interface.
    EXPECT_EQ(ProcNetWireless::signalLevel(table, QStringLiteral("wlan2")), std::nullopt);
    EXPECT_EQ(ProcNetWireless::signalLevel(table, QStringLiteral("wlan3")), std::nullopt);
    EXPECT_EQ(ProcNetWireless::signalLevel(table, QStringLiteral("wlan9")), std::nullopt);
    // The whole name must match: "wlan" begins several rows but is none of them.
    EXPECT_EQ(ProcNetWireless::signalLevel(table, QStringLiteral("wlan")), std::nullopt);
    EXPECT_EQ(ProcNetWireless::signalLevel(QByteArray(), QStringLiteral("wlan0")), std::nullopt);
    // A file that cannot be read gives no level, just like an empty table.
    EXPECT_EQ(ProcNetWireless::readSignalLevel(QStringLiteral("/nonexistent/wireless"), QStringLiteral("wlan0")),
        std::nullopt);
}

TEST(ConnectivityEvaluationTest, DurationsAreMinutesAndSecondsAndABackwardClockShowsZero)
{
    // Minutes run on past 59 instead of turning into hours: 3725 s is 62 × 60 + 5, so "62:05".
    // Fractions are cut, and negative or non-finite values show zero.
    const std::initializer_list<std::pair<double, const char*>> cases {{0, "00:00"}, {59.9, "00:59"}, {61, "01:01"},
        {3725, "62:05"}, {3600, "60:00"}, {4503, "75:03"}, {-65, "00:00"}, {-0.5, "00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00"}, {std::numeric_limits<double>::infinity(), "00:00"},
        {-std::numeric_limits<double>::infinity(), "00:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(formattedDuration(seconds), QString::fromLatin1(text)) << seconds;
    }
}

} // namespace
} // namespace larkspire
