/*
 * Reduces a network path reading to flags, names and a signal level, without keeping state.
 * evaluate() applies the helpers in turn; an unsatisfied path leaves every flag false, both names
 * absent and the level at 0.
 */
#include "ConnectivityEvaluation.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace larkspire {

namespace {

constexpr double connectivityWeakestLevel = 0.08;

} // namespace

double ConnectivityEvaluation::signalLevel(int rssi)
{
    // Returning early also keeps rssi + 90 from overflowing for huge values. Below zero, -60 gives
    // 30 / 60 = 0.5 and -90 is raised to 0.08.
    if (rssi >= 0) {
        return 1.0;
    }
    return std::clamp((rssi + 90) / 60.0, connectivityWeakestLevel, 1.0);
}

double ConnectivityEvaluation::signalLevelFromStrength(int strength)
{
    return std::clamp(strength / 100.0, connectivityWeakestLevel, 1.0);
}

std::optional<QString> ConnectivityEvaluation::networkName(const QByteArray& ssid)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString name = QString(decoder(ssid)).trimmed();
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

bool ConnectivityEvaluation::isTunnelInterface(const QString& name)
{
    // Matched only at the start of the name, so "utun3" needs its own entry beside "tun".
    static const std::array prefixes {QStringLiteral("utun"), QStringLiteral("ipsec"), QStringLiteral("ppp"),
        QStringLiteral("tun"), QStringLiteral("wg")};
    const QString lower = name.toLower();
    return std::any_of(
        prefixes.begin(), prefixes.end(), [&lower](const QString& prefix) { return lower.startsWith(prefix); });
}

ConnectivityEvaluation ConnectivityEvaluation::evaluate(const NetworkPathReading& reading, bool isTetherDevice)
{
    ConnectivityEvaluation result;
    result.isInternetAvailable = reading.isSatisfied;
    bool wifi = false;
    bool hotspot = false;
    if (reading.isSatisfied && reading.usesWifi) {
        wifi = true;
        // An expensive path counts as a hotspot only when it is not also constrained; a known
        // tether device counts either way.
        hotspot = (reading.isExpensive && !reading.isConstrained) || isTetherDevice;
    }
    const bool vpn = reading.isSatisfied
        && std::any_of(
            reading.interfaces.begin(), reading.interfaces.end(), &ConnectivityEvaluation::isTunnelInterface);
    // Wi-Fi and hotspot exclude each other, so a hotspot gets neither a network name nor a signal
    // level.
    const bool connectedWifi = wifi && !hotspot;
    result.status = {connectedWifi, hotspot, vpn};
    if (connectedWifi) {
        result.wifiName = reading.wifiSsid ? networkName(*reading.wifiSsid) : std::nullopt;
        // A measured rssi wins over the percentage; with neither, the level stays 0, below the
        // floor the helpers keep.
        if (reading.wifiRssi) {
            result.wifiSignalLevel = signalLevel(*reading.wifiRssi);
        } else if (reading.wifiStrength) {
            result.wifiSignalLevel = signalLevelFromStrength(*reading.wifiStrength);
        }
    }
    if (vpn && reading.vpnName) {
        const QString name = reading.vpnName->trimmed();
        result.vpnName = name.isEmpty() ? std::nullopt : std::optional(name);
    }
    return result;
}

} // namespace larkspire
