/*
 * Picks a symbol name by transport type first and by words in the device name second.
 * systemImageName() lowers the name once, and the searches here and in bluetoothSymbol() rely on
 * that, as their patterns are lower case.
 */
#include "AudioOutputRouteSymbol.h"

namespace larkspire {

namespace {

// Expects a lower-case name. The order matters: the plain "airpods" test matches every model, so
// it must follow the specific ones. A name that matches nothing counts as headphones.
QString bluetoothSymbol(const QString& name)
{
    if (name.contains(u"airpods max")) {
        return QStringLiteral("airpodsmax");
    }
    if (name.contains(u"airpods pro")) {
        return QStringLiteral("airpods.pro");
    }
    if (name.contains(u"airpods 4") || name.contains(u"airpods4")) {
        return QStringLiteral("airpods.gen4");
    }
    if (name.contains(u"airpods 3") || name.contains(u"airpods3")) {
        return QStringLiteral("airpods.gen3");
    }
    if (name.contains(u"airpods")) {
        return QStringLiteral("airpods");
    }
    if (name.contains(u"speaker")) {
        return QStringLiteral("hifispeaker.fill");
    }
    return QStringLiteral("headphones");
}

} // namespace

QString AudioOutputRouteSymbol::systemImageName(const AudioOutputRoute& route)
{
    const QString name = route.name.toLower();
    switch (route.transportType) {
    case transportCode("airp"):
        return QStringLiteral("airplayaudio");
    case transportCode("bltn"):
        // Tested before "macbook": a device called "MacBook Pro Speakers" gets the loudspeaker,
        // not the computer.
        if (name.contains(u"speaker")) {
            return QStringLiteral("hifispeaker.fill");
        }
        return name.contains(u"macbook") ? QStringLiteral("macbook") : QStringLiteral("speaker.wave.2.fill");
    case transportCode("blue"):
    case transportCode("blea"):
        return bluetoothSymbol(name);
    case transportCode("thun"):
    case transportCode("usb "):
        return name.contains(u"headphone") ? QStringLiteral("headphones") : QStringLiteral("hifispeaker.fill");
    case transportCode("dprt"):
    case transportCode("hdmi"):
        return QStringLiteral("tv");
    default:
        return QStringLiteral("speaker.wave.2.fill");
    }
}

QString AudioOutputRouteSymbol::of(const QVariant& route) const
{
    // The conversion is checked first, since value() would otherwise give a default-constructed
    // route and a symbol chosen from that.
    return route.canConvert<AudioOutputRoute>() ? systemImageName(route.value<AudioOutputRoute>())
                                                : QStringLiteral("airplayaudio");
}

} // namespace larkspire
