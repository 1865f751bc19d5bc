#pragma once

// What the now-playing feature asks of the system, built together by the
// desktop's factory (or from inactive twins under tests).

#include "Platform/ActiveApplicationSource.h"
#include "Platform/ApplicationActivator.h"
#include "Platform/ApplicationPlaybackNotifications.h"
#include "Platform/AudioOutputRouting.h"
#include "Platform/MediaKeyPresser.h"
#include "Platform/NowPlayingAppleScriptRunner.h"
#include "Platform/PlayerApplicationRemote.h"
#include "Platform/ProcessWindowActivator.h"

#include <functional>
#include <memory>

namespace larkspire {

struct NowPlayingPlatformServices {
    std::unique_ptr<MediaKeyPresser> mediaKeys;
    std::unique_ptr<ActiveApplicationSource> activeApplications;
    std::unique_ptr<AudioOutputRouting> audioOutputs;
    std::unique_ptr<ApplicationActivator> applicationActivator;
    std::unique_ptr<ProcessWindowActivator> processWindows;
    std::unique_ptr<NowPlayingAppleScriptRunner> scripts;
    std::unique_ptr<PlayerApplicationRemote> spotify;
    // The YouTube Music client's player, which tells whether it runs.
    std::unique_ptr<PlayerApplicationRemote> youtubeMusicPlayer;
    std::unique_ptr<ApplicationPlaybackNotifications> announcements;

    static NowPlayingPlatformServices inactive();
};

// Builds the services; the argument is true under UI tests, where only inactive twins are built.
using NowPlayingPlatformFactory = std::function<NowPlayingPlatformServices(bool isRunningUITests)>;

} // namespace larkspire
