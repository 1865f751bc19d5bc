/*
 * Builds the list of feature modules and hands each one that needs them its Linux platform parts,
 * usually as a factory to call rather than as finished objects. Where a module works with another
 * one, it gets a plain pointer or reference to it, so the other module has to be built first.
 * These links are taken before the owning unique_ptr moves into the list; the move leaves the
 * module at its address, and the links hold for as long as the list keeps the modules alive.
 * Requests to open the settings window go through callbacks that look up its controller at the
 * time of the call.
 */
#include "App/FeatureModules.h"

#include "App/DialogColorPanel.h"
#include "App/DialogFolderChooser.h"
#include "App/DialogOpenFileChooser.h"
#include "App/DialogSaveLocationChooser.h"
#include "App/DialogWarningMessage.h"
#include "App/NotchWindowKeyboardFocus.h"
#include "App/ProgramIdentity.h"
#include "App/SettingsWindowController.h"
#include "Features/AIUsage/AIUsageFeatureModule.h"
#include "Features/AirDrop/AirDropFeatureModule.h"
#include "Features/Bluetooth/BluetoothFeatureModule.h"
#include "Features/Calendar/CalendarFeatureModule.h"
#include "Features/Camera/CameraFeatureModule.h"
#include "Features/Clipboard/ClipboardFeatureModule.h"
#include "Features/CodingAgents/CodingAgentsFeatureModule.h"
#include "Features/Connectivity/ConnectivityFeatureModule.h"
#include "Features/Connectivity/WifiViewModel.h"
#include "Features/DeveloperTools/DeveloperToolsFeatureModule.h"
#include "Features/Downloads/DownloadsFeatureModule.h"
#include "Features/ExternalDrives/ExternalDrivesFeatureModule.h"
#include "Features/FileConverter/FileConverterFeatureModule.h"
#include "Features/FileShelf/FileShelfFeatureModule.h"
#include "Features/FileTray/FileTrayFeatureModule.h"
#include "Features/Focus/FocusFeatureModule.h"
#include "Features/GeneralSettings/GeneralSettingsFeatureModule.h"
#include "Features/HUD/HUDFeatureModule.h"
#include "Features/HomePage/HomePageFeatureModule.h"
#include "Features/Inbox/InboxFeatureModule.h"
#include "Features/Integrations/IntegrationsFeatureModule.h"
#include "Features/KeyboardShortcuts/KeyboardShortcutsFeatureModule.h"
#include "Features/LockScreen/LockScreenFeatureModule.h"
#include "Features/Mail/MailFeatureModule.h"
#include "Features/Meetings/MeetingsFeatureModule.h"
#include "Features/Messages/MessagesFeatureModule.h"
#include "Features/Notifications/NotificationsFeatureModule.h"
#include "Features/NowPlaying/NowPlayingFeatureModule.h"
#include "Features/Power/PowerFeatureModule.h"
#include "Features/Reminders/RemindersFeatureModule.h"
#include "Features/ScreenRecording/ScreenRecordingFeatureModule.h"
#include "Features/Screenshot/ScreenshotFeatureModule.h"
#include "Features/Smart/SmartFeatureModule.h"
#include "Features/SystemNotifications/SystemNotificationsFeatureModule.h"
#include "Features/SystemStats/SystemStatsFeatureModule.h"
#include "Features/Timer/TimerFeatureModule.h"
#include "Features/Weather/WeatherFeatureModule.h"
#include "Platform/FocusSystemRecords.h"
#include "Platform/InactiveFileSharingServices.h"
#include "Platform/InactiveLockScreenWindowHost.h"
#include "Platform/InactiveScreenCaptureSystemSettings.h"
#include "Platform/InactiveSystemWakeEvents.h"
#include "Platform/Linux/BackgroundCalendarEventStore.h"
#include "Platform/Linux/BootClockTimer.h"
#include "Platform/Linux/DBusMonitorBannerSource.h"
#include "Platform/Linux/DesktopApplicationActivator.h"
#include "Platform/Linux/DesktopBluetoothPlatform.h"
#include "Platform/Linux/DesktopHudPlatform.h"
#include "Platform/Linux/DesktopNetworkSettingsLauncher.h"
#include "Platform/Linux/DesktopNowPlayingPlatform.h"
#include "Platform/Linux/DesktopPlatform.h"
#include "Platform/Linux/DesktopPowerPlatform.h"
#include "Platform/Linux/DesktopTimerPlatform.h"
#include "Platform/Linux/FreedesktopThumbnails.h"
#include "Platform/Linux/FreedesktopWorkspace.h"
#include "Platform/Linux/InotifyFileTreeWatching.h"
#include "Platform/Linux/LinuxSystemFactsSource.h"
#include "Platform/Linux/LogindWakeEvents.h"
#include "Platform/Linux/NetworkManagerConnectivitySource.h"
#include "Platform/Linux/NetworkManagerVpnServices.h"
#include "Platform/Linux/NotificationServerDoNotDisturbSource.h"
#include "Platform/Linux/OnDemandAudioInputDevices.h"
#include "Platform/Linux/OnDemandAudioMessagePlayback.h"
#include "Platform/Linux/OnDemandCalendarEventStore.h"
#include "Platform/Linux/OnDemandCameraCaptures.h"
#include "Platform/Linux/OnDemandImageCodecs.h"
#include "Platform/Linux/OnDemandImageTextRecognition.h"
#include "Platform/Linux/OnDemandMovieFiles.h"
#include "Platform/Linux/OnDemandP256Signing.h"
#include "Platform/Linux/OnDemandScreenCaptureDetection.h"
#include "Platform/Linux/OnDemandSoundFilePlayback.h"
#include "Platform/Linux/ProcCameraUseProbe.h"
#include "Platform/Linux/QtClipboardPasteboard.h"
#include "Platform/Linux/SushiFilePreviewer.h"
#include "Platform/Linux/UDisksVolumeSource.h"
#include "Platform/Linux/VideoDeviceCameraAccess.h"
#include "Platform/Linux/X11ActiveApplicationSource.h"
#include "Platform/Linux/X11GlobalHotKeys.h"
#include "Platform/Linux/X11NotificationWindowHider.h"
#include "Platform/Linux/X11ProcessWindowActivator.h"
#include "Platform/Linux/X11RunningApplications.h"
#include "Platform/Linux/X11TaskbarExclusion.h"
#include "Platform/Linux/XTestPasteKeystroke.h"
#include "Platform/Linux/XdgAutostartLoginItem.h"
#include "Platform/Linux/XdgEmailMailClient.h"
#include "Platform/Linux/XdgInstalledApplications.h"
#include "Platform/Linux/XdgMimeDefaultApplications.h"
#include "Platform/Linux/XkbKeyboardLayout.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace larkspire {

FeatureModuleList makeFeatureModules()
{
    FeatureModuleList modules;
    // One line per feature, for example:
    //   modules.push_back(std::make_unique<NowPlayingFeatureModule>());
    modules.push_back(std::make_unique<FocusFeatureModule>([](Scheduler& scheduler) {
        // The scheduler comes from the caller of the factory and is passed on to the source, so
        // both work on the same one. The second part of the platform is left null.
        return FocusPlatform {
            std::make_unique<NotificationServerDoNotDisturbSource>(QDBusConnection::sessionBus(), scheduler), nullptr};
    }));
    // The function itself is passed, not its result: the module decides when the platform is made.
    modules.push_back(std::make_unique<HUDFeatureModule>(&DesktopHudPlatform::make));
    modules.push_back(std::make_unique<PowerFeatureModule>(&DesktopPowerPlatform::make, nullptr, [] {
        // The controller is looked up at each call instead of being captured, so it need not exist
        // while the modules are built. As long as there is none, the callback does nothing.
        if (SettingsWindowController* settings = SettingsWindowController::shared()) {
            settings->showWindow(SettingsDeepLinkTarget::section(QStringLiteral("battery")));
        }
    }));
    modules.push_back(std::make_unique<BluetoothFeatureModule>(&DesktopBluetoothPlatform::make));
    auto connectivity = std::make_unique<ConnectivityFeatureModule>([](bool isRunningUITests) {
        // In UI tests the platform keeps its default values, so this factory makes no D-Bus source
        // and the test does not depend on the network services of the machine it runs on.
        if (isRunningUITests) {
            return ConnectivityPlatform {};
        }
        // The values fill the struct by position: the null is its fifth member and the callback
        // its sixth, so a member added or moved in the struct has to be matched here.
        // NetworkManager is a service of the system bus, and systemBus() gives out handles to one
        // connection shared by the whole process, so the two parts that use it do not open two.
        return ConnectivityPlatform {std::make_unique<NetworkManagerConnectivitySource>(QDBusConnection::systemBus()),
            std::make_unique<NetworkManagerVpnServices>(QDBusConnection::systemBus()),
            std::make_unique<DesktopNetworkSettingsLauncher>(), std::make_unique<XdgInstalledApplications>(), nullptr,
            [] {
                if (SettingsWindowController* settings = SettingsWindowController::shared()) {
                    settings->showWindow(SettingsDeepLinkTarget::section(QStringLiteral("vpn")));
                }
            }};
    });
    // Must come before the move below, which leaves `connectivity` null. The module itself does
    // not move, so this pointer stays good. It only borrows the module; the list owns it.
    const ConnectivityFeatureModule* connectivityFeature = connectivity.get();
    modules.push_back(std::move(connectivity));
    modules.push_back(std::make_unique<IntegrationsFeatureModule>(
        [connectivityFeature] {
            // Asked anew at each call, because the view model may be null. The && then stops
            // before it is used, and the answer is that there is no internet.
            const WifiViewModel* wifi = connectivityFeature->wifiViewModel();
            return wifi != nullptr && wifi->internetAvailable();
        },
        [] { return std::make_unique<BootClockTimer>(); }));
    auto nowPlaying = std::make_unique<NowPlayingFeatureModule>(&DesktopNowPlayingPlatform::make);
    NowPlayingFeatureModule* nowPlayingFeature = nowPlaying.get();
    modules.push_back(std::move(nowPlaying));
    auto clipboard = std::make_unique<ClipboardFeatureModule>([] {
        return ClipboardPlatform {std::make_unique<QtClipboardPasteboard>(),
            std::make_unique<X11ActiveApplicationSource>(), std::make_unique<XTestPasteKeystroke>(),
            std::make_unique<NotchWindowKeyboardFocus>(), [] {
                if (SettingsWindowController* settings = SettingsWindowController::shared()) {
                    settings->showWindow(SettingsDeepLinkTarget::section(QStringLiteral("smart")));
                }
            }};
    });
    // Kept for the Smart module, which is built further down, when the local `clipboard` is
    // already empty.
    ClipboardFeatureModule* clipboardFeature = clipboard.get();
    modules.push_back(std::move(clipboard));
    auto mail = std::make_unique<MailFeatureModule>([] {
        // Parts are not shared between modules: each factory makes its own FreedesktopWorkspace,
        // over the same session bus connection. No module thus relies on another one's platform
        // staying alive.
        return MailPlatform {std::make_unique<FreedesktopWorkspace>(QDBusConnection::sessionBus()),
            std::make_unique<DesktopApplicationActivator>()};
    });
    auto messages = std::make_unique<MessagesFeatureModule>([] {
        return MessagesPlatform {std::make_unique<FreedesktopWorkspace>(QDBusConnection::sessionBus()),
            std::make_unique<DesktopApplicationActivator>(),
            std::make_unique<OnDemandAudioMessagePlayback>(OnDemandSoundFilePlayback::moduleBesideProgram())};
    });
    // UDisks is a service of the system bus, unlike the desktop services above and below, which
    // are reached over the session bus.
    auto drives = std::make_unique<ExternalDrivesFeatureModule>(
        [] { return std::make_unique<UDisksVolumeSource>(QDBusConnection::systemBus()); });
    auto banners = std::make_unique<SystemNotificationsFeatureModule>([] {
        // The source gets the session bus twice, as the shared connection and as an address. D-Bus
        // lets a connection that has become a monitor only listen, so the shared one, which other
        // parts need for their calls, must not be turned into one. The address is read when the
        // factory runs, and is an empty string if the variable is not set.
        return SystemNotificationsPlatform {std::make_unique<DBusMonitorBannerSource>(QDBusConnection::sessionBus(),
                                                qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")),
            std::make_unique<X11NotificationWindowHider>(), std::make_unique<XdgInstalledApplications>(),
            std::make_unique<X11RunningApplications>(), std::make_unique<DesktopApplicationActivator>()};
    });
    // The four sources are still owned by the locals here. Built after the moves below, this
    // module would get four null pointers, because get() on a moved unique_ptr returns null.
    auto notifications = std::make_unique<NotificationsFeatureModule>(
        NotificationSources {mail.get(), messages.get(), drives.get(), banners.get()},
        [] { return std::make_unique<FreedesktopWorkspace>(QDBusConnection::sessionBus()); });
    NotificationsFeatureModule* notificationsFeature = notifications.get();
    // The sources go in ahead of the notifications module that refers to them, so whoever walks
    // the list from the front meets them first.
    modules.push_back(std::move(mail));
    modules.push_back(std::move(messages));
    modules.push_back(std::move(drives));
    modules.push_back(std::move(banners));
    modules.push_back(std::move(notifications));
    // Both modules given here are in the list already, and are reached through the pointers kept
    // from before their moves.
    auto smart = std::make_unique<SmartFeatureModule>(
        clipboardFeature, notificationsFeature,
        [] {
            // Each DialogSaveLocationChooser has a window of its own, made on its first request,
            // while warnings from all modules share a single window. The lambda fixes the title
            // and leaves only the reason open: called with "The disk is full", it shows that text
            // under the title "Save Image".
            return SmartPlatform {std::make_unique<FreedesktopWorkspace>(QDBusConnection::sessionBus()),
                std::make_unique<DialogSaveLocationChooser>(), &DialogColorPanel::show,
                [](const QString& reason) { DialogWarningMessage::show(QStringLiteral("Save Image"), reason); }};
        },
        [] { return std::make_unique<OnDemandP256Signing>(); });
    // Used by the inbox module next and by the file shelf module much further down.
    SmartFeatureModule* smartFeature = smart.get();
    modules.push_back(std::move(smart));
    modules.push_back(std::make_unique<InboxFeatureModule>(smartFeature));
    modules.push_back(std::make_unique<KeyboardShortcutsFeatureModule>(
        [] {
            return KeyboardShortcutsPlatform {
                std::make_unique<X11GlobalHotKeys>(), std::make_unique<XkbKeyboardLayout>()};
        },
        nowPlayingFeature));
    modules.push_back(std::make_unique<TimerFeatureModule>(&DesktopTimerPlatform::make));
    modules.push_back(std::make_unique<DownloadsFeatureModule>([] {
        // Qt returns an empty string when it cannot determine the folder. The list built from it
        // below is then empty instead of holding one empty path: "/home/me/Downloads" gives a list
        // of one entry, an empty string gives a list of none.
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        // The thumbnails get the generic cache folder, $XDG_CACHE_HOME or else ~/.cache, because
        // the freedesktop standard keeps thumbnails there for all programs to share. The program's
        // own cache folder, CacheLocation, would miss those made by others. The configuration
        // folder at the end is the generic one for the same kind of reason: it is not limited to
        // this program's files.
        return DownloadsPlatform {
            std::make_unique<InotifyFileTreeWatching>(0.3, InotifyFileTreeWatching::Reach::directEntries),
            std::make_unique<FreedesktopWorkspace>(QDBusConnection::sessionBus()),
            std::make_unique<FreedesktopThumbnails>(
                QDBusConnection::sessionBus(), QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)),
            downloads.isEmpty() ? QStringList() : QStringList {downloads},
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
    }));
    modules.push_back(std::make_unique<HomePageFeatureModule>());
    // The return type is spelled out because the two branches return different unique_ptr types. A
    // lambda deduces its return type only when all its return statements agree, so without it this
    // would not compile.
    modules.push_back(
        std::make_unique<RemindersFeatureModule>([](bool isRunningUITests) -> std::unique_ptr<SystemWakeEvents> {
            // Unlike the factories that return an empty platform in UI tests, this one returns an
            // object in both cases, so the module gets wake events that are not null.
            if (isRunningUITests) {
                return std::make_unique<InactiveSystemWakeEvents>();
            }
            return std::make_unique<LogindWakeEvents>(QDBusConnection::systemBus());
        }));
    // Made right here instead of by a factory: this activator exists as soon as the module does.
    modules.push_back(std::make_unique<SystemStatsFeatureModule>(std::make_unique<DesktopApplicationActivator>()));
    modules.push_back(std::make_unique<WeatherFeatureModule>([] {
        return WeatherPlatform {
            std::make_unique<BootClockTimer>(), std::make_unique<FreedesktopWorkspace>(QDBusConnection::sessionBus())};
    }));
    modules.push_back(std::make_unique<CodingAgentsFeatureModule>([] {
        // This watcher takes the default arguments, while those of the downloads and screenshot
        // modules ask for direct entries.
        return CodingAgentsPlatform {
            std::make_unique<InotifyFileTreeWatching>(), std::make_unique<XdgInstalledApplications>()};
    }));
    modules.push_back(std::make_unique<CameraFeatureModule>([](bool isRunningUITests) {
        // Neither of the two camera parts is made in UI tests, so the result does not hang on a
        // camera being present.
        if (isRunningUITests) {
            return CameraPlatform {};
        }
        return CameraPlatform {std::make_unique<OnDemandCameraCaptures>(), std::make_unique<VideoDeviceCameraAccess>()};
    }));
    modules.push_back(std::make_unique<MeetingsFeatureModule>([](bool isRunningUITests) {
        if (isRunningUITests) {
            return MeetingsPlatform {};
        }
        return MeetingsPlatform {std::make_unique<OnDemandAudioInputDevices>(), std::make_unique<ProcCameraUseProbe>(),
            std::make_unique<XdgInstalledApplications>(), std::make_unique<X11ProcessWindowActivator>()};
    }));
    modules.push_back(std::make_unique<AIUsageFeatureModule>());
    modules.push_back(std::make_unique<CalendarFeatureModule>([](bool isRunningUITests) {
        if (isRunningUITests) {
            return CalendarPlatform {};
        }
        // The background store is given a factory in its turn, not a finished store. The inner
        // store is therefore not made on this line, and the outer one can choose when and where
        // that happens.
        return CalendarPlatform {std::make_unique<BackgroundCalendarEventStore>(
                                     [] { return std::make_unique<OnDemandCalendarEventStore>(); }),
            std::make_unique<OnDemandSoundFilePlayback>(), std::make_unique<DesktopApplicationActivator>(),
            std::make_unique<XdgMimeDefaultApplications>(),
            std::make_unique<FreedesktopWorkspace>(QDBusConnection::sessionBus()),
            std::make_unique<X11ActiveApplicationSource>(), DesktopPlatform::makeWorkspaceContextMonitor(),
            std::make_unique<BootClockTimer>()};
    }));
    // With a single part to supply, the factory returns it directly, without a platform struct
    // around it.
    modules.push_back(
        std::make_unique<DeveloperToolsFeatureModule>([] { return std::make_unique<QtClipboardPasteboard>(); }));
    modules.push_back(std::make_unique<GeneralSettingsFeatureModule>([] {
        // The login item is given the path of the program file now running. Qt can tell that path
        // only while the application object exists, so this factory must not run before it is
        // made.
        return GeneralSettingsPlatform {std::make_unique<LinuxSystemFactsSource>(QDBusConnection::systemBus()),
            std::make_unique<XdgAutostartLoginItem>(
                QCoreApplication::applicationFilePath(), ProgramIdentity::loginItemIcon()),
            std::make_unique<XdgEmailMailClient>(), std::make_unique<QtClipboardPasteboard>(),
            std::make_unique<DialogSaveLocationChooser>(), [] {
                if (SettingsWindowController* settings = SettingsWindowController::shared()) {
                    // Targets are named by plain strings, which the compiler cannot check: this
                    // page and "fileConverter" go through subPage(), while "battery", "vpn" and
                    // "smart" go through section(). Renaming one in the settings means changing it
                    // here too.
                    settings->showWindow(SettingsDeepLinkTarget::subPage(QStringLiteral("softwareUpdate")));
                }
            }};
    }));
    auto tray = std::make_unique<FileTrayFeatureModule>([] {
        return FileTrayPlatform {std::make_unique<SushiFilePreviewer>(QDBusConnection::sessionBus()),
            std::make_unique<NotchWindowKeyboardFocus>(),
            [](const QString& reason) { DialogWarningMessage::show(QStringLiteral("Keep a Copy"), reason); },
            std::make_unique<XdgEmailMailClient>(), std::make_unique<InactiveFileSharingServices>(),
            std::make_unique<FreedesktopThumbnails>(
                QDBusConnection::sessionBus(), QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))};
    });
    // Three later modules take this pointer: the file shelf, AirDrop and screenshot modules. The
    // tray therefore has to be built before them.
    FileTrayFeatureModule* trayFeature = tray.get();
    modules.push_back(std::move(tray));
    modules.push_back(std::make_unique<FileShelfFeatureModule>(trayFeature, smartFeature, [] {
        // Its warnings carry the same title as the tray's and appear in the same window, so a
        // warning from one replaces a warning still shown by the other.
        return FileShelfPlatform {std::make_unique<OnDemandImageTextRecognition>(),
            std::make_unique<FreedesktopWorkspace>(QDBusConnection::sessionBus()),
            DesktopPlatform::makePointerEventSource(), DesktopPlatform::makeDragPasteboard(),
            [](const QString& reason) { DialogWarningMessage::show(QStringLiteral("Keep a Copy"), reason); },
            std::make_unique<X11TaskbarExclusion>()};
    }));
    modules.push_back(std::make_unique<FileConverterFeatureModule>([] {
        return FileConverterPlatform {std::make_unique<DialogOpenFileChooser>(),
            std::make_unique<DialogSaveLocationChooser>(),
            std::make_unique<FreedesktopWorkspace>(QDBusConnection::sessionBus()),
            std::make_unique<OnDemandImageCodecs>(), [] {
                if (SettingsWindowController* settings = SettingsWindowController::shared()) {
                    settings->showWindow(SettingsDeepLinkTarget::subPage(QStringLiteral("fileConverter")));
                }
            }};
    }));
    modules.push_back(std::make_unique<AirDropFeatureModule>(trayFeature, [] {
        // This is a separate InactiveFileSharingServices object from the tray's, although both are
        // of the same class.
        return AirDropPlatform {std::make_unique<InactiveFileSharingServices>(),
            [](const QString& reason) { DialogWarningMessage::show(QStringLiteral("AirDrop"), reason); }};
    }));
    modules.push_back(std::make_unique<LockScreenFeatureModule>(
        [] {
            // The folder of the program file is passed as a plain string, read when the factory
            // runs. Like applicationFilePath() above, it needs the application object to exist.
            return LockScreenPlatform {std::make_unique<OnDemandSoundFilePlayback>(),
                std::make_unique<DialogOpenFileChooser>(), QCoreApplication::applicationDirPath(),
                std::make_unique<InactiveLockScreenWindowHost>()};
        },
        nowPlayingFeature));
    auto screenRecording = std::make_unique<ScreenRecordingFeatureModule>([] {
        return ScreenRecordingPlatform {std::make_unique<OnDemandScreenCaptureDetection>(),
            std::make_unique<OnDemandMovieFiles>(),
            std::make_unique<FreedesktopWorkspace>(QDBusConnection::sessionBus()),
            std::make_unique<DialogFolderChooser>()};
    });
    // The screenshot module takes this one by reference, so it cannot be left out as a null
    // pointer could. The reference is bound to the module, not to the unique_ptr, and so outlasts
    // the move on the next line.
    ScreenRecordingFeatureModule& screenRecordingFeature = *screenRecording;
    modules.push_back(std::move(screenRecording));
    modules.push_back(std::make_unique<ScreenshotFeatureModule>(screenRecordingFeature, trayFeature, [] {
        return ScreenshotPlatform {std::make_unique<QtClipboardPasteboard>(),
            std::make_unique<InotifyFileTreeWatching>(0.3, InotifyFileTreeWatching::Reach::directEntries),
            std::make_unique<FreedesktopWorkspace>(QDBusConnection::sessionBus()),
            std::make_unique<InactiveScreenCaptureSystemSettings>(), std::make_unique<DialogFolderChooser>()};
    }));
    // The list owns its modules through unique_ptr and cannot be copied; returning the local by
    // name moves it or builds it in place. The modules keep their addresses, so the links made
    // between them above still hold for the caller.
    return modules;
}

} // namespace larkspire
