/*
 * Builds the now-playing services by starting from the inactive bundle and replacing members one
 * at a time. Session-bus, sound and activation services are replaced on any display, and the three
 * that work through X11 only on an X11 display.
 */
#include "Platform/Linux/DesktopNowPlayingPlatform.h"

#include "Platform/Linux/DesktopPlatform.h"
#include "Platform/Linux/MprisApplicationPlaybackNotifications.h"
#include "Platform/Linux/MprisPlayerApplicationRemote.h"
#include "Platform/Linux/OnDemandAudioOutputRouting.h"
#include "Platform/Linux/X11ActiveApplicationSource.h"
#include "Platform/Linux/X11ProcessWindowActivator.h"
#include "Platform/Linux/XTestMediaKeyPresser.h"

#include <QDBusConnection>

namespace larkspire::DesktopNowPlayingPlatform {

NowPlayingPlatformServices make(bool isRunningUITests)
{
    // Starting from the inactive bundle means a member not assigned below keeps its inactive
    // service, so a new X11-only member needs no else branch here.
    NowPlayingPlatformServices services = NowPlayingPlatformServices::inactive();
    if (isRunningUITests) {
        return services;
    }
    // Both players and the announcements share this one connection to the session bus.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    services.audioOutputs = std::make_unique<OnDemandAudioOutputRouting>();
    services.applicationActivator = DesktopPlatform::makeApplicationActivator();
    services.spotify
        = std::make_unique<MprisPlayerApplicationRemote>(bus, MprisPlayerApplicationRemote::spotifyBusName);
    services.youtubeMusicPlayer
        = std::make_unique<MprisPlayerApplicationRemote>(bus, MprisPlayerApplicationRemote::youtubeMusicBusName);
    services.announcements = std::make_unique<MprisApplicationPlaybackNotifications>(bus);
    if (DesktopPlatform::isX11()) {
        services.mediaKeys = std::make_unique<XTestMediaKeyPresser>();
        services.activeApplications = std::make_unique<X11ActiveApplicationSource>();
        services.processWindows = std::make_unique<X11ProcessWindowActivator>();
    }
    return services;
}

} // namespace larkspire::DesktopNowPlayingPlatform
