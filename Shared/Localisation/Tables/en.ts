<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>menuBar.version</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>settings.battery.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.battery.card.duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>settings.battery.card.lowBattery</source>
        <translation>Low Battery</translation>
    </message>
    <message>
        <source>settings.battery.card.fullBattery</source>
        <translation>Full Battery</translation>
    </message>
    <message>
        <source>settings.battery.charging.title</source>
        <translation>Charger Connected</translation>
    </message>
    <message>
        <source>settings.battery.charging.desc</source>
        <translation>Show a notice when a charger is plugged in.</translation>
    </message>
    <message>
        <source>settings.battery.lowPower2.title</source>
        <translation>Low Battery</translation>
    </message>
    <message>
        <source>settings.battery.lowPower2.desc</source>
        <translation>Show a notice when the battery falls to the low threshold.</translation>
    </message>
    <message>
        <source>settings.battery.fullyCharged.title</source>
        <translation>Fully Charged</translation>
    </message>
    <message>
        <source>settings.battery.fullyCharged.desc</source>
        <translation>Show a notice when the battery reaches the full threshold.</translation>
    </message>
    <message>
        <source>settings.battery.chargingDuration.title</source>
        <translation>Charger Notice</translation>
    </message>
    <message>
        <source>settings.battery.chargingDuration.desc</source>
        <translation>How long the charger notice stays.</translation>
    </message>
    <message>
        <source>settings.battery.lowBatteryDuration.title</source>
        <translation>Low Battery Notice</translation>
    </message>
    <message>
        <source>settings.battery.lowPowerDuration.desc</source>
        <translation>How long the low-battery notice stays.</translation>
    </message>
    <message>
        <source>settings.battery.fullBatteryDuration.title</source>
        <translation>Full Battery Notice</translation>
    </message>
    <message>
        <source>settings.battery.fullPowerDuration.desc</source>
        <translation>How long the full-battery notice stays.</translation>
    </message>
    <message>
        <source>settings.battery.notificationStyle.standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>settings.battery.notificationStyle.compact</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>settings.battery.lowBatteryStyle.headerTitle</source>
        <translation>Low Battery Style</translation>
    </message>
    <message>
        <source>settings.battery.lowBatteryStyle.headerDesc</source>
        <translation>Choose how the low-battery notice looks.</translation>
    </message>
    <message>
        <source>settings.battery.fullBatteryStyle.headerTitle</source>
        <translation>Full Battery Style</translation>
    </message>
    <message>
        <source>settings.battery.fullBatteryStyle.headerDesc</source>
        <translation>Choose how the full-battery notice looks.</translation>
    </message>
    <message>
        <source>settings.battery.lowBatterySound.title</source>
        <translation>Low Battery Sound</translation>
    </message>
    <message>
        <source>settings.battery.lowBatterySound2.desc</source>
        <translation>Play a sound when the battery runs low.</translation>
    </message>
    <message>
        <source>settings.battery.fullBatterySound.title</source>
        <translation>Full Battery Sound</translation>
    </message>
    <message>
        <source>settings.battery.fullBatterySound2.desc</source>
        <translation>Play a sound when the battery is full.</translation>
    </message>
    <message>
        <source>settings.battery.lowPowerThreshold.title</source>
        <translation>Low Battery Threshold</translation>
    </message>
    <message>
        <source>settings.battery.lowBatteryThreshold.desc</source>
        <translation>The level at which the low-battery notice shows.</translation>
    </message>
    <message>
        <source>settings.battery.fullChargeThreshold.title</source>
        <translation>Full Charge Threshold</translation>
    </message>
    <message>
        <source>settings.battery.fullChargeThreshold.desc</source>
        <translation>The level at which the full-battery notice shows.</translation>
    </message>
    <message>
        <source>settings.bluetooth.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.bluetooth.card.duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>settings.bluetooth.card.appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>settings.bluetooth.temporaryActivity.title</source>
        <translation>Device Connected</translation>
    </message>
    <message>
        <source>settings.bluetooth.temporaryActivity2.desc</source>
        <translation>Show a notice when a Bluetooth audio device connects.</translation>
    </message>
    <message>
        <source>settings.bluetooth.duration.title</source>
        <translation>Notice Duration</translation>
    </message>
    <message>
        <source>settings.bluetooth.duration2.desc</source>
        <translation>How long the connected-device notice stays.</translation>
    </message>
    <message>
        <source>settings.bluetooth.style.headerTitle</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>settings.bluetooth.style.headerDesc</source>
        <translation>Choose how the connected-device notice looks.</translation>
    </message>
    <message>
        <source>settings.bluetooth.appearanceStyle.compact</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>settings.bluetooth.appearanceStyle.detailed</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>settings.bluetooth.batteryIndicator.title</source>
        <translation>Battery Indicator</translation>
    </message>
    <message>
        <source>settings.bluetooth.batteryIndicator2.desc</source>
        <translation>Show the battery level as a percentage or a ring.</translation>
    </message>
    <message>
        <source>settings.bluetooth.batteryIndicatorStyle.percent</source>
        <translation>Percentage</translation>
    </message>
    <message>
        <source>settings.bluetooth.batteryIndicatorStyle.circle</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>settings.bluetooth.batteryColoredStroke.title</source>
        <translation>Battery-Coloured Outline</translation>
    </message>
    <message>
        <source>settings.bluetooth.batteryColoredStroke.desc</source>
        <translation>Outline the notice in the colour of the battery level.</translation>
    </message>
    <message>
        <source>78%</source>
        <translation>78%</translation>
    </message>
    <message>
        <source>AirPods Pro</source>
        <translation>AirPods Pro</translation>
    </message>
    <message>
        <source>shortcuts.card.notch</source>
        <translation>Notch</translation>
    </message>
    <message>
        <source>shortcuts.card.clipboard</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>shortcuts.card.media</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>shortcuts.card.about</source>
        <translation>About Shortcuts</translation>
    </message>
    <message>
        <source>shortcuts.about</source>
        <translation>These shortcuts work whichever program is in front. Each needs Ctrl, Alt or Super, except F1 to F20. While recording, Esc stops and Backspace clears the shortcut. Under XWayland they work only while a window of an X11 program has the keyboard focus.</translation>
    </message>
    <message>
        <source>shortcuts.record</source>
        <translation>Record Shortcut</translation>
    </message>
    <message>
        <source>shortcuts.recording</source>
        <translation>Type Shortcut…</translation>
    </message>
    <message>
        <source>shortcuts.clear</source>
        <translation>Clear Shortcut</translation>
    </message>
    <message>
        <source>shortcuts.error.needsModifier</source>
        <translation>Use Ctrl, Alt or Super with this key.</translation>
    </message>
    <message>
        <source>shortcuts.error.reserved</source>
        <translation>Other programs use this shortcut for a common command.</translation>
    </message>
    <message>
        <source>shortcuts.error.system</source>
        <translation>The desktop already uses this shortcut.</translation>
    </message>
    <message>
        <source>shortcuts.error.usedBy </source>
        <translation>Already used by %@.</translation>
    </message>
    <message>
        <source>shortcuts.error.taken</source>
        <translation>Another program holds this shortcut.</translation>
    </message>
    <message>
        <source>shortcuts.action.openNotch.title</source>
        <translation>Open Notch</translation>
    </message>
    <message>
        <source>shortcuts.action.openNotch.subtitle</source>
        <translation>Open or close the notch.</translation>
    </message>
    <message>
        <source>shortcuts.action.customizeHome.title</source>
        <translation>Customize Home</translation>
    </message>
    <message>
        <source>shortcuts.action.customizeHome.subtitle</source>
        <translation>Arrange the home pages in the notch.</translation>
    </message>
    <message>
        <source>shortcuts.action.clipboardHistory.title</source>
        <translation>Clipboard History</translation>
    </message>
    <message>
        <source>shortcuts.action.clipboardHistory.subtitle</source>
        <translation>Open or close the clipboard history.</translation>
    </message>
    <message>
        <source>shortcuts.action.floatingPlayer.title</source>
        <translation>Floating Player</translation>
    </message>
    <message>
        <source>shortcuts.action.floatingPlayer.subtitle</source>
        <translation>Show or hide the floating player.</translation>
    </message>
    <message>
        <source>shortcuts.action.playPause.title</source>
        <translation>Play or Pause</translation>
    </message>
    <message>
        <source>shortcuts.action.playPause.subtitle</source>
        <translation>Play or pause what is playing.</translation>
    </message>
    <message>
        <source>shortcuts.action.nextTrack.title</source>
        <translation>Next Track</translation>
    </message>
    <message>
        <source>shortcuts.action.nextTrack.subtitle</source>
        <translation>Skip to the next track.</translation>
    </message>
    <message>
        <source>shortcuts.action.previousTrack.title</source>
        <translation>Previous Track</translation>
    </message>
    <message>
        <source>shortcuts.action.previousTrack.subtitle</source>
        <translation>Go back to the previous track.</translation>
    </message>
    <message>
        <source>settings.codingAgents.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.codingAgents.card.privacy</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>settings.codingAgents.liveActivity.title</source>
        <translation>Coding agents</translation>
    </message>
    <message>
        <source>settings.codingAgents.liveActivity.desc</source>
        <translation>Show Claude Code and Codex sessions in the notch while they work.</translation>
    </message>
    <message>
        <source>settings.codingAgents.finishedAlert.title</source>
        <translation>Finished turns</translation>
    </message>
    <message>
        <source>settings.codingAgents.finishedAlert.desc</source>
        <translation>Keep a finished session in the notch for a minute, so you see it is your turn.</translation>
    </message>
    <message>
        <source>settings.codingAgents.privacy.desc</source>
        <translation>Larkspire only reads the session logs the agents write in your home folder on this computer (.claude/projects and .codex/sessions). It never changes them and sends nothing anywhere.</translation>
    </message>
    <message>
        <source>settings.meetings.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.meetings.card.privacy</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>settings.meetings.liveActivity.title</source>
        <translation>Call Activity</translation>
    </message>
    <message>
        <source>settings.meetings.liveActivity.desc</source>
        <translation>Show a call in the notch while an app records from the microphone, with its time and a mute button.</translation>
    </message>
    <message>
        <source>settings.meetings.otherApps.title</source>
        <translation>Other Apps</translation>
    </message>
    <message>
        <source>settings.meetings.otherApps.desc</source>
        <translation>Count any app that records from the microphone as a call, not only call apps and browsers.</translation>
    </message>
    <message>
        <source>settings.meetings.privacy.desc</source>
        <translation>Larkspire only asks the sound server which apps record from which microphone, and looks whether a camera is open. It never hears or stores any sound or picture, and nothing leaves this computer.</translation>
    </message>
    <message>
        <source>meetings.inCall</source>
        <translation>In call</translation>
    </message>
    <message>
        <source>meetings.micInUse</source>
        <translation>Microphone in use</translation>
    </message>
    <message>
        <source>meetings.mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>meetings.unmute</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>meetings.mute.help</source>
        <translation>Mute or unmute the call&apos;s microphone</translation>
    </message>
    <message>
        <source>meetings.mute.unavailable</source>
        <translation>This microphone cannot be muted</translation>
    </message>
    <message>
        <source>meetings.cameraOn</source>
        <translation>Camera On</translation>
    </message>
    <message>
        <source>meetings.cameraOff</source>
        <translation>Camera Off</translation>
    </message>
    <message>
        <source>meetings.showCall</source>
        <translation>Show Call</translation>
    </message>
    <message>
        <source>codingAgents.openHome</source>
        <translation>Open Home</translation>
    </message>
    <message>
        <source>settings.hud.title</source>
        <translation>HUD</translation>
    </message>
    <message>
        <source>settings.hud.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.hud.card.duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>settings.hud.card.appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>settings.hud.card.keys</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>settings.hud.brightness.title</source>
        <translation>Brightness HUD</translation>
    </message>
    <message>
        <source>settings.hud.brightness.desc</source>
        <translation>Show the HUD in the notch when a brightness key is pressed.</translation>
    </message>
    <message>
        <source>settings.hud.brightness.unavailable</source>
        <translation>This computer has no built-in backlight: the brightness keys stay with the desktop.</translation>
    </message>
    <message>
        <source>settings.hud.volume.title</source>
        <translation>Volume HUD</translation>
    </message>
    <message>
        <source>settings.hud.volume.desc</source>
        <translation>Show the HUD in the notch when a volume or mute key is pressed.</translation>
    </message>
    <message>
        <source>settings.hud.brightnessDuration.title</source>
        <translation>Brightness HUD</translation>
    </message>
    <message>
        <source>settings.hud.brightnessDuration.desc</source>
        <translation>How long the brightness HUD stays.</translation>
    </message>
    <message>
        <source>settings.hud.volumeDuration.title</source>
        <translation>Volume HUD</translation>
    </message>
    <message>
        <source>settings.hud.volumeDuration.desc</source>
        <translation>How long the volume HUD stays.</translation>
    </message>
    <message>
        <source>settings.hud.style.title</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>settings.hud.style.desc</source>
        <translation>One row in the notch, or two rows below it.</translation>
    </message>
    <message>
        <source>settings.hud.layoutType.compact</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>settings.hud.layoutType.expanded</source>
        <translation>Expanded</translation>
    </message>
    <message>
        <source>settings.hud.style.standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>settings.hud.style.compact</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>settings.hud.style.minimal</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>settings.hud.style.expandedCompact</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>settings.hud.style.expandedDetailed</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>settings.hud.indicatorStyle.title</source>
        <translation>Indicator</translation>
    </message>
    <message>
        <source>settings.hud.indicatorStyle.desc</source>
        <translation>Show the level as a bar or a ring.</translation>
    </message>
    <message>
        <source>settings.hud.indicatorStyle.bar</source>
        <translation>Bar</translation>
    </message>
    <message>
        <source>settings.hud.indicatorStyle.circle</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>settings.hud.indicatorTintStyle.title</source>
        <translation>Indicator Colour</translation>
    </message>
    <message>
        <source>settings.hud.indicatorTintStyle.desc</source>
        <translation>How the level is tinted.</translation>
    </message>
    <message>
        <source>settings.hud.indicatorTintStyle.plainWhite</source>
        <translation>White</translation>
    </message>
    <message>
        <source>settings.hud.indicatorTintStyle.levelColor</source>
        <translation>Level Colour</translation>
    </message>
    <message>
        <source>settings.hud.indicatorTintStyle.accentColor</source>
        <translation>Accent Colour</translation>
    </message>
    <message>
        <source>settings.hud.levelStrokeColor.title</source>
        <translation>Coloured Outline</translation>
    </message>
    <message>
        <source>settings.hud.levelStrokeColor.desc</source>
        <translation>Outline the notch in the level's colour while the HUD shows.</translation>
    </message>
    <message>
        <source>settings.hud.volumeSoundFeedback.title</source>
        <translation>Feedback Sound</translation>
    </message>
    <message>
        <source>settings.hud.volumeSoundFeedback.desc</source>
        <translation>Play the desktop's sound after each volume step.</translation>
    </message>
    <message>
        <source>settings.hud.indicatorGlow.title</source>
        <translation>Indicator Glow</translation>
    </message>
    <message>
        <source>settings.hud.indicatorGlow.desc</source>
        <translation>Let the level glow softly.</translation>
    </message>
    <message>
        <source>settings.hud.key.volumeUp</source>
        <translation>Volume up</translation>
    </message>
    <message>
        <source>settings.hud.key.volumeDown</source>
        <translation>Volume down</translation>
    </message>
    <message>
        <source>settings.hud.key.mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>settings.hud.key.brightnessUp</source>
        <translation>Brightness up</translation>
    </message>
    <message>
        <source>settings.hud.key.brightnessDown</source>
        <translation>Brightness down</translation>
    </message>
    <message>
        <source>settings.hud.keys.held</source>
        <translation>Taken from the desktop: %1</translation>
    </message>
    <message>
        <source>settings.hud.keys.none</source>
        <translation>No key is taken from the desktop.</translation>
    </message>
    <message>
        <source>settings.hud.keys.heldElsewhere</source>
        <translation>Held by another program, tried again every second: %1</translation>
    </message>
    <message>
        <source>settings.focus.title</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>settings.focus.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.focus.card.duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>settings.focus.card.appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>settings.focus.card.source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>settings.focus.liveActivity.title</source>
        <translation>Focus Activity</translation>
    </message>
    <message>
        <source>settings.focus.liveActivity.desc</source>
        <translation>Show the Focus mode in the notch while it is on.</translation>
    </message>
    <message>
        <source>settings.focus.offActivity.title</source>
        <translation>Focus Off Notice</translation>
    </message>
    <message>
        <source>settings.focus.offActivity.desc</source>
        <translation>Show a short notice when Focus ends.</translation>
    </message>
    <message>
        <source>settings.focus.autoHide.title</source>
        <translation>Hide Automatically</translation>
    </message>
    <message>
        <source>settings.focus.autoHide.desc</source>
        <translation>Announce a mode briefly instead of keeping it shown.</translation>
    </message>
    <message>
        <source>settings.focus.onDuration.title</source>
        <translation>Focus On Notice</translation>
    </message>
    <message>
        <source>settings.focus.onDuration.desc</source>
        <translation>How long the briefly shown mode stays.</translation>
    </message>
    <message>
        <source>settings.focus.offDuration.title</source>
        <translation>Focus Off Notice</translation>
    </message>
    <message>
        <source>settings.focus.offDuration.desc</source>
        <translation>How long the off notice stays.</translation>
    </message>
    <message>
        <source>settings.focus.style.headerTitle</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>settings.focus.style.headerDesc</source>
        <translation>How the compact Focus notice looks.</translation>
    </message>
    <message>
        <source>settings.focus.appearanceStyle.standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>settings.focus.appearanceStyle.iconsOnly</source>
        <translation>Icons Only</translation>
    </message>
    <message>
        <source>settings.focus.source.following</source>
        <translation>Follows %1.</translation>
    </message>
    <message>
        <source>settings.focus.source.none</source>
        <translation>No Do Not Disturb setting of this desktop is followed: Focus counts as off.</translation>
    </message>
    <message>
        <source>settings.focus.source.noSystemRecords</source>
        <translation>This system keeps no Focus files or Focus log; Full Disk Access does not apply here.</translation>
    </message>
    <message>
        <source>menuBar.openLarkspire</source>
        <translation>Open Larkspire</translation>
    </message>
    <message>
        <source>menuBar.customizeHome</source>
        <translation>Customize Home…</translation>
    </message>
    <message>
        <source>menuBar.clipboardHistory</source>
        <translation>Clipboard History</translation>
    </message>
    <message>
        <source>menuBar.fileShelf</source>
        <translation>File Shelf</translation>
    </message>
    <message>
        <source>menuBar.floatingPlayer</source>
        <translation>Floating Player</translation>
    </message>
    <message>
        <source>menuBar.checkForUpdates</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>menuBar.settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>menuBar.showMenuBarIcon</source>
        <translation>Show Menu Bar Icon</translation>
    </message>
    <message>
        <source>menuBar.restart</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>menuBar.quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>settings.title</source>
        <translation>Larkspire Settings</translation>
    </message>
    <message>
        <source>onboarding.skip</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>onboarding.back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>onboarding.next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>onboarding.getStarted</source>
        <translation>Get started</translation>
    </message>
    <message>
        <source>onboarding.openPermissions</source>
        <translation>Open Permissions</translation>
    </message>
    <message>
        <source>onboarding.openSettings</source>
        <translation>Open Settings</translation>
    </message>
    <message>
        <source>onboarding.progress</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>settings.search.prompt</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>settings.search.empty.title</source>
        <translation>No Settings Found</translation>
    </message>
    <message>
        <source>settings.search.empty.subtitle</source>
        <translation>Try a different keyword for "%1".</translation>
    </message>
    <message>
        <source>settings.reset.action</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>settings.lockScreen.card.activity</source>
        <translation>Lock Screen</translation>
    </message>
    <message>
        <source>settings.lockScreen.activity.title</source>
        <translation>Lock Activity</translation>
    </message>
    <message>
        <source>settings.lockScreen.activity.desc</source>
        <translation>Show a lock in the notch when the session locks and while it unlocks.</translation>
    </message>
    <message>
        <source>settings.lockScreen.mediaPanel.title</source>
        <translation>Media Panel</translation>
    </message>
    <message>
        <source>settings.lockScreen.mediaPanel.desc</source>
        <translation>Keep the music that plays ready for the lock screen. Nothing of Larkspire shows above the locker of this desktop.</translation>
    </message>
    <message>
        <source>settings.lockScreen.card.notchAppearance</source>
        <translation>Notch</translation>
    </message>
    <message>
        <source>settings.lockScreen.style.enlarged</source>
        <translation>Enlarged</translation>
    </message>
    <message>
        <source>settings.lockScreen.style.compact</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>settings.lockScreen.sound.title</source>
        <translation>Lock Sounds</translation>
    </message>
    <message>
        <source>settings.lockScreen.sound.desc</source>
        <translation>Play a sound when the session locks and unlocks.</translation>
    </message>
    <message>
        <source>settings.lockScreen.customSound.lock.title</source>
        <translation>Lock Sound</translation>
    </message>
    <message>
        <source>settings.lockScreen.customSound.lock.desc</source>
        <translation>The sound played when the session locks.</translation>
    </message>
    <message>
        <source>settings.lockScreen.customSound.lock.builtInTitle</source>
        <translation>Built-in Lock Sound</translation>
    </message>
    <message>
        <source>settings.lockScreen.customSound.lock.panelTitle</source>
        <translation>Choose a Lock Sound</translation>
    </message>
    <message>
        <source>settings.lockScreen.customSound.unlock.title</source>
        <translation>Unlock Sound</translation>
    </message>
    <message>
        <source>settings.lockScreen.customSound.unlock.desc</source>
        <translation>The sound played when the session unlocks.</translation>
    </message>
    <message>
        <source>settings.lockScreen.customSound.unlock.builtInTitle</source>
        <translation>Built-in Unlock Sound</translation>
    </message>
    <message>
        <source>settings.lockScreen.customSound.unlock.panelTitle</source>
        <translation>Choose an Unlock Sound</translation>
    </message>
    <message>
        <source>settings.lockScreen.customSound.unavailableFallback</source>
        <translation>%1 is missing: the %2 plays</translation>
    </message>
    <message>
        <source>settings.lockScreen.customSound.loadError</source>
        <translation>This file cannot be played as a sound.</translation>
    </message>
    <message>
        <source>settings.lockScreen.card.widgetAppearance</source>
        <translation>Widgets</translation>
    </message>
    <message>
        <source>settings.lockScreen.widgetAppearanceStyle.soft</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>settings.lockScreen.widgetAppearanceStyle.solid</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>settings.lockScreen.widgetAppearanceStyle.liquidGlass</source>
        <translation>Liquid Glass</translation>
    </message>
    <message>
        <source>settings.lockScreen.mediaPanelPosition.title</source>
        <translation>Panel Position</translation>
    </message>
    <message>
        <source>settings.lockScreen.mediaPanelPosition.desc</source>
        <translation>Move the media panel up or down.</translation>
    </message>
    <message>
        <source>settings.lockScreen.widgetBrightness.title</source>
        <translation>Widget Brightness</translation>
    </message>
    <message>
        <source>settings.lockScreen.widgetBrightness.desc</source>
        <translation>Darken or lighten the plate behind the widgets.</translation>
    </message>
    <message>
        <source>settings.lockScreen.card.artworkAppearance</source>
        <translation>Artwork</translation>
    </message>
    <message>
        <source>settings.lockScreen.lyrics.title</source>
        <translation>Synced Lyrics</translation>
    </message>
    <message>
        <source>settings.lockScreen.lyrics.desc</source>
        <translation>Show the lyrics of the track in time with the music.</translation>
    </message>
    <message>
        <source>settings.lockScreen.mediaPanelBackground.title</source>
        <translation>Panel Background</translation>
    </message>
    <message>
        <source>settings.lockScreen.mediaPanelBackground.desc</source>
        <translation>What the media panel shows behind the track.</translation>
    </message>
    <message>
        <source>settings.lockScreen.mediaPanelBackgroundStyle.animatedArtwork</source>
        <translation>Animated Artwork</translation>
    </message>
    <message>
        <source>settings.lockScreen.mediaPanelBackgroundStyle.staticArtwork</source>
        <translation>Artwork</translation>
    </message>
    <message>
        <source>settings.lockScreen.mediaPanelBackgroundStyle.black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>settings.common.choose</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>settings.common.change</source>
        <translation>Change…</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.hotspot</source>
        <translation>Personal Hotspot</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.trayActive</source>
        <translation>File Tray</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.airDropTransferActive</source>
        <translation>AirDrop Transfer</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.nowPlaying</source>
        <translation>Now Playing</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.calendar</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.fileConverterActive</source>
        <translation>File Converter</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.screenRecording</source>
        <translation>Screen Recording</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.codingAgent</source>
        <translation>Coding Agents</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.meeting</source>
        <translation>Meetings</translation>
    </message>
    <message>
        <source>settings.notch.priorities.row.default</source>
        <translation>Default %1</translation>
    </message>
    <message>
        <source>settings.notch.priorities.customOrder.description</source>
        <translation>When several live activities run at once, the notch shows the one with the highest priority.</translation>
    </message>
    <message>
        <source>settings.general.system.title</source>
        <translation>System</translation>
    </message>
    <message>
        <source>settings.general.system.subtitle</source>
        <translation>Launch at login and the tray icon.</translation>
    </message>
    <message>
        <source>settings.general.support.title</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>settings.general.support.subtitle</source>
        <translation>Report bugs, request features, diagnostics, and local data.</translation>
    </message>
    <message>
        <source>settings.section.notch.title</source>
        <translation>Notch</translation>
    </message>
    <message>
        <source>settings.section.notch.subtitle</source>
        <translation>Appearance, animation, and resize feedback.</translation>
    </message>
    <message>
        <source>settings.section.language.title</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>settings.section.language.subtitle</source>
        <translation>Choose the application interface language.</translation>
    </message>
    <message>
        <source>settings.section.permissions.title</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>settings.section.permissions.subtitle</source>
        <translation>Manage system permissions and access settings.</translation>
    </message>
    <message>
        <source>settings.section.softwareUpdate.title</source>
        <translation>Software Update</translation>
    </message>
    <message>
        <source>settings.section.softwareUpdate.subtitle</source>
        <translation>Check for updates and manage update preferences.</translation>
    </message>
    <message>
        <source>settings.section.about.title</source>
        <translation>About</translation>
    </message>
    <message>
        <source>settings.section.about.subtitle</source>
        <translation>Project details, links, and release information.</translation>
    </message>
    <message>
        <source>settings.permissions.status.granted</source>
        <translation>Granted</translation>
    </message>
    <message>
        <source>settings.permissions.status.needsAccess</source>
        <translation>Needs access</translation>
    </message>
    <message>
        <source>settings.permissions.status.notApplicable</source>
        <translation>Not applicable</translation>
    </message>
    <message>
        <source>settings.placeholder.featureMissing</source>
        <translation>%1 settings come with their feature, which this build does not include yet.</translation>
    </message>
    <message>
        <source>settings.nowPlaying.card.playback</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>settings.nowPlaying.liveActivity.title</source>
        <translation>Now Playing Live Activity</translation>
    </message>
    <message>
        <source>settings.nowPlaying.liveActivity.desc</source>
        <translation>Show the music that is playing in the notch.</translation>
    </message>
    <message>
        <source>settings.nowPlaying.floatingPlayer.title</source>
        <translation>Floating Player</translation>
    </message>
    <message>
        <source>settings.nowPlaying.floatingPlayer.desc</source>
        <translation>Pop the player out into a small window of its own.</translation>
    </message>
    <message>
        <source>settings.nowPlaying.playbackSource.title</source>
        <translation>Playback Source</translation>
    </message>
    <message>
        <source>settings.nowPlaying.playbackSource.desc</source>
        <translation>Which player the notch follows.</translation>
    </message>
    <message>
        <source>settings.nowPlaying.sourceFilter.all</source>
        <translation>All Players</translation>
    </message>
    <message>
        <source>settings.nowPlaying.sourceFilter.appleMusic</source>
        <translation>Apple Music</translation>
    </message>
    <message>
        <source>settings.nowPlaying.sourceFilter.spotify</source>
        <translation>Spotify</translation>
    </message>
    <message>
        <source>settings.nowPlaying.sourceFilter.youtubeMusic</source>
        <translation>YouTube Music</translation>
    </message>
    <message>
        <source>settings.nowPlaying.card.paused</source>
        <translation>When Paused</translation>
    </message>
    <message>
        <source>settings.nowPlaying.withoutCloseTimer.title</source>
        <translation>Keep Paused Music Open</translation>
    </message>
    <message>
        <source>settings.nowPlaying.withoutCloseTimer.desc</source>
        <translation>Leave the player in the notch while the music is paused.</translation>
    </message>
    <message>
        <source>settings.nowPlaying.closeDelay.title</source>
        <translation>Close After</translation>
    </message>
    <message>
        <source>settings.nowPlaying.closeDelay.desc</source>
        <translation>How long paused music stays in the notch before it closes.</translation>
    </message>
    <message>
        <source>settings.nowPlaying.card.playerAppearance</source>
        <translation>Player Appearance</translation>
    </message>
    <message>
        <source>settings.nowPlaying.progressBarTint.title</source>
        <translation>Progress Bar Colour</translation>
    </message>
    <message>
        <source>settings.nowPlaying.progressBarTint.desc</source>
        <translation>The colour of the bar that shows how far the track has played.</translation>
    </message>
    <message>
        <source>settings.nowPlaying.progressTintStyle.plainWhite</source>
        <translation>White</translation>
    </message>
    <message>
        <source>settings.nowPlaying.progressTintStyle.artworkColor</source>
        <translation>Artwork Colour</translation>
    </message>
    <message>
        <source>settings.nowPlaying.progressTintStyle.accentColor</source>
        <translation>Accent Colour</translation>
    </message>
    <message>
        <source>settings.nowPlaying.artwork3D.title</source>
        <translation>3D Artwork Effect</translation>
    </message>
    <message>
        <source>settings.nowPlaying.artwork3D.desc</source>
        <translation>Tilt the artwork as the pointer moves over it.</translation>
    </message>
    <message>
        <source>settings.nowPlaying.hideFavorite.title</source>
        <translation>Hide Favourite Button</translation>
    </message>
    <message>
        <source>settings.nowPlaying.hideFavorite.desc</source>
        <translation>Leave the star out of the expanded player.</translation>
    </message>
    <message>
        <source>settings.nowPlaying.hideOutputDevice.title</source>
        <translation>Hide Output Device Button</translation>
    </message>
    <message>
        <source>settings.nowPlaying.hideOutputDevice.desc</source>
        <translation>Leave the output picker out of the expanded player.</translation>
    </message>
    <message>
        <source>settings.general.animation.faster</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>settings.general.animation.fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>settings.general.animation.balanced</source>
        <translation>Balanced</translation>
    </message>
    <message>
        <source>settings.general.animation.slow</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>settings.general.animation.slower</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>settings.notch.animation.speed.headerTitle</source>
        <translation>Animation Speed</translation>
    </message>
    <message>
        <source>settings.notch.animation.speed.headerDesc</source>
        <translation>How quickly the notch opens, closes and changes content.</translation>
    </message>
    <message>
        <source>settings.general.display.main</source>
        <translation>Main Display</translation>
    </message>
    <message>
        <source>settings.general.display.builtin</source>
        <translation>Built-in Display</translation>
    </message>
    <message>
        <source>settings.general.display.specific</source>
        <translation>Specific Display</translation>
    </message>
    <message>
        <source>settings.general.display.pointer</source>
        <translation>Display with Pointer</translation>
    </message>
    <message>
        <source>settings.notch.display.headerTitle</source>
        <translation>Show the Notch On</translation>
    </message>
    <message>
        <source>settings.notch.display.headerDesc</source>
        <translation>Choose the display that carries the notch.</translation>
    </message>
    <message>
        <source>settings.general.display.autoSwitch.title</source>
        <translation>Switch Automatically</translation>
    </message>
    <message>
        <source>settings.general.display.autoSwitch.description</source>
        <translation>Use the main display while the chosen display is not connected.</translation>
    </message>
    <message>
        <source>settings.general.display.unavailable.autoSwitchEnabled</source>
        <translation>The chosen display is not connected. The notch is shown on the main display until it returns.</translation>
    </message>
    <message>
        <source>settings.general.display.unavailable.autoSwitchDisabled</source>
        <translation>The chosen display is not connected. The notch is hidden until it returns.</translation>
    </message>
    <message>
        <source>settings.general.display.unavailable.placeholder</source>
        <translation>Unavailable display</translation>
    </message>
    <message>
        <source>settings.general.display.specificPicker.title</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>settings.general.display.specificPicker.description</source>
        <translation>The notch stays on this display.</translation>
    </message>
    <message>
        <source>settings.general.display.badge.unavailable</source>
        <translation>Unavailable</translation>
    </message>
    <message>
        <source>settings.general.display.badge.builtin</source>
        <translation>Built-in</translation>
    </message>
    <message>
        <source>settings.general.display.badge.main</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>settings.general.display.badge.external</source>
        <translation>External</translation>
    </message>
    <message>
        <source>settings.notch.display.hideInFullScreen.title</source>
        <translation>Hide in Full Screen</translation>
    </message>
    <message>
        <source>settings.notch.display.hideInFullScreen.desc</source>
        <translation>Hide the notch while a full-screen app is in front.</translation>
    </message>
    <message>
        <source>settings.notch.display.hideDynamicIslandInFullScreen.title</source>
        <translation>Hide the Pill in Full Screen</translation>
    </message>
    <message>
        <source>settings.notch.display.hideDynamicIslandInFullScreen.desc</source>
        <translation>Hide the floating pill while a full-screen app is in front.</translation>
    </message>
    <message>
        <source>settings.general.display.closeAtFocus.title</source>
        <translation>Close at Focus</translation>
    </message>
    <message>
        <source>settings.general.display.closeAtFocus.description</source>
        <translation>Close the live activity when its app comes to the front.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.expandActivity.title</source>
        <translation>Tap to Expand</translation>
    </message>
    <message>
        <source>settings.notch.gestures.expandActivity.desc</source>
        <translation>Tapping a live activity opens it.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.expandGesture.title</source>
        <translation>Expand With</translation>
    </message>
    <message>
        <source>settings.notch.gestures.expandGesture.desc</source>
        <translation>The interaction that opens the notch.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.collapseGesture.title</source>
        <translation>Collapse With</translation>
    </message>
    <message>
        <source>settings.notch.gestures.collapseGesture.desc</source>
        <translation>The interaction that closes the notch.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.pressHoldTiming.title</source>
        <translation>Press and Hold Time</translation>
    </message>
    <message>
        <source>settings.notch.gestures.pressHoldTiming.desc</source>
        <translation>How long a press lasts before the notch opens.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.hoverDelay.title</source>
        <translation>Hover Delay</translation>
    </message>
    <message>
        <source>settings.notch.gestures.hoverDelay.desc</source>
        <translation>How long the pointer rests on the notch before it opens.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.mouseWheel.title</source>
        <translation>Mouse Wheel</translation>
    </message>
    <message>
        <source>settings.notch.gestures.mouseWheel.desc</source>
        <translation>How fast the mouse wheel pages through the notch.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.hoverHaptic.title</source>
        <translation>Hover Feedback</translation>
    </message>
    <message>
        <source>settings.notch.gestures.hoverHaptic.desc</source>
        <translation>A short feedback when the pointer reaches the notch.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.dismiss.title</source>
        <translation>Swipe to Dismiss</translation>
    </message>
    <message>
        <source>settings.notch.gestures.dismiss.desc</source>
        <translation>Swipe a live activity away.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.restore.title</source>
        <translation>Swipe to Restore</translation>
    </message>
    <message>
        <source>settings.notch.gestures.restore.desc</source>
        <translation>Swipe a dismissed live activity back.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.mouseDrag.title</source>
        <translation>Mouse Drag</translation>
    </message>
    <message>
        <source>settings.notch.gestures.mouseDrag.desc</source>
        <translation>Recognise swipes made by dragging with the mouse.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.trackpadSwipe.title</source>
        <translation>Trackpad Swipe</translation>
    </message>
    <message>
        <source>settings.notch.gestures.trackpadSwipe.desc</source>
        <translation>Recognise swipes made on the trackpad.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.expand.click</source>
        <translation>Click</translation>
    </message>
    <message>
        <source>settings.notch.gestures.expand.pressAndHold</source>
        <translation>Press and Hold</translation>
    </message>
    <message>
        <source>settings.notch.gestures.expand.hover</source>
        <translation>Hover</translation>
    </message>
    <message>
        <source>settings.notch.gestures.collapse.click</source>
        <translation>Click Outside</translation>
    </message>
    <message>
        <source>settings.notch.gestures.collapse.hoverLeaves</source>
        <translation>Pointer Leaves</translation>
    </message>
    <message>
        <source>settings.notch.gestures.mouseWheel.speed.off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>settings.notch.gestures.mouseWheel.speed.slow</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>settings.notch.gestures.mouseWheel.speed.medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>settings.notch.gestures.mouseWheel.speed.fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>settings.notch.showStroke.title</source>
        <translation>Show Outline</translation>
    </message>
    <message>
        <source>settings.notch.showStroke.desc</source>
        <translation>Draw an outline around the notch.</translation>
    </message>
    <message>
        <source>settings.notch.defaultStrokeColor.title</source>
        <translation>Default Outline Colour</translation>
    </message>
    <message>
        <source>settings.notch.defaultStrokeColor.desc</source>
        <translation>Outline every activity in one neutral colour instead of its own.</translation>
    </message>
    <message>
        <source>settings.notch.strokeWidth.title</source>
        <translation>Outline Width</translation>
    </message>
    <message>
        <source>settings.notch.strokeWidth.desc</source>
        <translation>The thickness of the outline.</translation>
    </message>
    <message>
        <source>settings.notch.strokeOpacity.title</source>
        <translation>Outline Opacity</translation>
    </message>
    <message>
        <source>settings.notch.strokeOpacity.desc</source>
        <translation>How strongly the outline shows.</translation>
    </message>
    <message>
        <source>settings.notch.width.title</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>settings.notch.width.desc</source>
        <translation>Points added to the notch's width.</translation>
    </message>
    <message>
        <source>settings.notch.height.title</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>settings.notch.height.desc</source>
        <translation>Points added to the notch's height.</translation>
    </message>
    <message>
        <source>settings.notch.background.title</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>settings.notch.background.desc</source>
        <translation>The look of the notch's fill.</translation>
    </message>
    <message>
        <source>settings.notch.backgroundStyle.black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>settings.notch.backgroundStyle.semi</source>
        <translation>Semi-transparent</translation>
    </message>
    <message>
        <source>settings.notch.backgroundStyle.glass</source>
        <translation>Glass</translation>
    </message>
    <message>
        <source>settings.notch.backgroundStyle.glassDark</source>
        <translation>Dark Glass</translation>
    </message>
    <message>
        <source>settings.notch.glassTint.title</source>
        <translation>Glass Tint</translation>
    </message>
    <message>
        <source>settings.notch.glassTint.desc</source>
        <translation>How much the glass is darkened.</translation>
    </message>
    <message>
        <source>settings.notch.glassTint.clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>settings.notch.glassTint.tinted</source>
        <translation>Tinted</translation>
    </message>
    <message>
        <source>settings.notch.priorities.title</source>
        <translation>Activity Priorities</translation>
    </message>
    <message>
        <source>settings.notch.priorities.subtitle</source>
        <translation>Which live activity the notch shows first.</translation>
    </message>
    <message>
        <source>settings.notch.display.title</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>settings.notch.display.subtitle</source>
        <translation>Where the notch lives and when it steps aside.</translation>
    </message>
    <message>
        <source>settings.notch.animation.navTitle</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>settings.notch.animation.subtitle</source>
        <translation>How fast the notch animates.</translation>
    </message>
    <message>
        <source>settings.notch.gestures.navTitle</source>
        <translation>Gestures</translation>
    </message>
    <message>
        <source>settings.notch.gestures.subtitle</source>
        <translation>Tap, hover, swipe and mouse-wheel behaviour.</translation>
    </message>
    <message>
        <source>settings.search.title</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>settings.reset.title</source>
        <translation>Reset to Defaults?</translation>
    </message>
    <message>
        <source>settings.reset.message</source>
        <translation>The settings of the shown page go back to their defaults. This cannot be undone.</translation>
    </message>
    <message>
        <source>common.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>shelf.openHome</source>
        <translation>Open Home</translation>
    </message>
    <message>
        <source>settings.language.option.system</source>
        <translation>Use the System Language</translation>
    </message>
    <message>
        <source>settings.language.option.english</source>
        <translation>English</translation>
    </message>
    <message>
        <source>settings.language.header.desc</source>
        <translation>Larkspire follows the languages of your desktop.</translation>
    </message>
    <message>
        <source>settings.language.notice</source>
        <translation>Some texts follow a new language only after Larkspire starts again.</translation>
    </message>
    <message>
        <source>settings.appearance.theme.headerTitle</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>settings.appearance.theme.headerDesc</source>
        <translation>Choose how Larkspire's panels look.</translation>
    </message>
    <message>
        <source>settings.general.appearance.system</source>
        <translation>System</translation>
    </message>
    <message>
        <source>settings.general.appearance.light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>settings.general.appearance.dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>settings.general.blueNightMode.title</source>
        <translation>Blue Night</translation>
    </message>
    <message>
        <source>settings.general.blueNightMode.description</source>
        <translation>A deep blue tint for the dark appearance.</translation>
    </message>
    <message>
        <source>settings.system.launchAtLogin.title</source>
        <translation>Launch at Login</translation>
    </message>
    <message>
        <source>settings.system.launchAtLogin.desc</source>
        <translation>Start Larkspire when you log in.</translation>
    </message>
    <message>
        <source>settings.system.launchAtLogin.needsApproval</source>
        <translation>The autostart entry could not be written. Larkspire tries again at its next start.</translation>
    </message>
    <message>
        <source>settings.system.menuBarIcon.title</source>
        <translation>Tray Icon</translation>
    </message>
    <message>
        <source>settings.system.menuBarIcon.desc</source>
        <translation>Show Larkspire's icon in the system tray.</translation>
    </message>
    <message>
        <source>settings.system.menuBarIcon.warning</source>
        <translation>Without the tray icon, open the settings from the notch's menu.</translation>
    </message>
    <message>
        <source>settings.support.title</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>settings.support.description</source>
        <translation>Guides and answers on the Larkspire website.</translation>
    </message>
    <message>
        <source>settings.support.diagnostics.title</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>settings.support.diagnostics.description</source>
        <translation>A plain-text report of versions, displays and on/off settings to share with support.</translation>
    </message>
    <message>
        <source>settings.support.diagnostics.preview</source>
        <translation>Preview…</translation>
    </message>
    <message>
        <source>settings.support.diagnostics.style.label</source>
        <translation>Report style</translation>
    </message>
    <message>
        <source>settings.support.diagnostics.style.redacted</source>
        <translation>Redacted</translation>
    </message>
    <message>
        <source>settings.support.diagnostics.style.raw</source>
        <translation>Raw</translation>
    </message>
    <message>
        <source>settings.support.diagnostics.preview.title</source>
        <translation>Diagnostics Report</translation>
    </message>
    <message>
        <source>settings.support.diagnostics.preview.subtitle</source>
        <translation>Review the contents before sharing. No secrets or personal data are included.</translation>
    </message>
    <message>
        <source>settings.support.diagnostics.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>settings.support.diagnostics.export</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>settings.smart.card.mode</source>
        <translation>Smart Mode</translation>
    </message>
    <message>
        <source>settings.smart.mode.title</source>
        <translation>Smart Mode</translation>
    </message>
    <message>
        <source>settings.smart.mode.description</source>
        <translation>Private clipboard intelligence and local history.</translation>
    </message>
    <message>
        <source>settings.smart.unavailable</source>
        <translation>The Smart service cannot be reached right now. Local suggestions keep working.</translation>
    </message>
    <message>
        <source>settings.smart.server.title</source>
        <translation>Smart server</translation>
    </message>
    <message>
        <source>settings.smart.server.description</source>
        <translation>The host name of the server that judges plain text you copy, such as api.example.org, with a port if it needs one. Leave it empty and no text leaves this computer.</translation>
    </message>
    <message>
        <source>settings.smart.server.placeholder</source>
        <translation>api.example.org</translation>
    </message>
    <message>
        <source>settings.smart.server.save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>settings.smart.server.invalid</source>
        <translation>This is not a host name the Smart client can use. Enter a name or address, with a port if needed; only https is used, and http only for this computer's own address (127.0.0.1 or localhost).</translation>
    </message>
    <message>
        <source>settings.smart.card.features</source>
        <translation>Features</translation>
    </message>
    <message>
        <source>settings.smart.clipboard.title</source>
        <translation>Smart clipboard</translation>
    </message>
    <message>
        <source>settings.smart.clipboard.description</source>
        <translation>Suggests what to do with plain text you copy.</translation>
    </message>
    <message>
        <source>settings.smart.files.title</source>
        <translation>Smart files</translation>
    </message>
    <message>
        <source>settings.smart.files.description</source>
        <translation>Suggests what to do with files you drop on the shelf.</translation>
    </message>
    <message>
        <source>settings.smart.inbox.title</source>
        <translation>Smart inbox</translation>
    </message>
    <message>
        <source>settings.smart.inbox.description</source>
        <translation>Ranks replies in the inbox by what needs you first.</translation>
    </message>
    <message>
        <source>settings.smart.priority.title</source>
        <translation>Smart priorities</translation>
    </message>
    <message>
        <source>settings.smart.priority.description</source>
        <translation>Lets Smart judgements rank the suggestions the notch shows.</translation>
    </message>
    <message>
        <source>settings.smart.card.privacy</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>settings.smart.privacy.disclosure</source>
        <translation>With Smart Mode on, short plain texts you copy are sent, with the name of the application they came from, to the Smart service, which suggests what to do with them. Texts that look like passwords or keys are never sent.</translation>
    </message>
    <message>
        <source>settings.smart.local.description</source>
        <translation>Links, addresses, colours, JSON, paths, commands and images are recognised on this computer and never leave it.</translation>
    </message>
    <message>
        <source>settings.smart.card.clipboard</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>settings.smart.clipboard.retention.title</source>
        <translation>History size</translation>
    </message>
    <message>
        <source>settings.smart.clipboard.retention.description</source>
        <translation>How many recent items the history keeps; saved items do not count.</translation>
    </message>
    <message>
        <source>clipboardHistory.openInNotch</source>
        <translation>Open in Notch</translation>
    </message>
    <message>
        <source>settings.smart.clipboard.exclusions.title</source>
        <translation>Excluded applications</translation>
    </message>
    <message>
        <source>settings.smart.clipboard.exclusions.description</source>
        <translation>Copies made in these applications are never captured. Use the application id, such as org.keepassxc.KeePassXC.</translation>
    </message>
    <message>
        <source>settings.smart.clipboard.exclusions.placeholder</source>
        <translation>Application id</translation>
    </message>
    <message>
        <source>settings.smart.clipboard.exclusions.add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>settings.smart.clipboard.exclusions.empty</source>
        <translation>No application is excluded.</translation>
    </message>
    <message>
        <source>settings.smart.disclosure.title</source>
        <translation>Turn on Smart Mode?</translation>
    </message>
    <message>
        <source>settings.smart.disclosure.enable</source>
        <translation>Turn On</translation>
    </message>
    <message>
        <source>settings.update.checkNow</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>settings.update.error.title</source>
        <translation>The last update check failed</translation>
    </message>
    <message>
        <source>settings.update.error.hint</source>
        <translation>Check your connection and try again.</translation>
    </message>
    <message>
        <source>settings.update.autoCheck.title</source>
        <translation>Check Automatically</translation>
    </message>
    <message>
        <source>settings.update.autoCheck.desc</source>
        <translation>Look for a new version every hour.</translation>
    </message>
    <message>
        <source>settings.update.autoDownload.title</source>
        <translation>Download Automatically</translation>
    </message>
    <message>
        <source>settings.update.autoDownload.desc</source>
        <translation>Download new versions in the background, ready to install.</translation>
    </message>
    <message>
        <source>settings.update.unavailable.title</source>
        <translation>Updates come from your system</translation>
    </message>
    <message>
        <source>settings.update.unavailable.desc</source>
        <translation>Larkspire is updated with the rest of your system's packages by its package manager, so it does not check for or install updates itself.</translation>
    </message>
    <message>
        <source>settings.about.website.title</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>settings.about.website.desc</source>
        <translation>News, guides and the latest version of Larkspire.</translation>
    </message>
    <message>
        <source>settings.homePage.pages.mediaPlayer.title</source>
        <translation>Media Player</translation>
    </message>
    <message>
        <source>settings.homePage.pages.mediaPlayer.subtitle</source>
        <translation>The track now playing, with its controls.</translation>
    </message>
    <message>
        <source>settings.homePage.pages.camera.title</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>settings.homePage.pages.camera.subtitle</source>
        <translation>A mirror of your camera, seen only on this computer.</translation>
    </message>
    <message>
        <source>settings.homePage.pages.timer.title</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>settings.homePage.pages.timer.subtitle</source>
        <translation>A quick countdown set in the notch.</translation>
    </message>
    <message>
        <source>settings.homePage.pages.vpn.title</source>
        <translation>VPN</translation>
    </message>
    <message>
        <source>settings.homePage.pages.vpn.subtitle</source>
        <translation>Your VPN connections, one click away.</translation>
    </message>
    <message>
        <source>settings.homePage.pages.stats.title</source>
        <translation>System Stats</translation>
    </message>
    <message>
        <source>settings.homePage.pages.stats.subtitle</source>
        <translation>Processor and memory use at a glance.</translation>
    </message>
    <message>
        <source>settings.homePage.pages.converter.title</source>
        <translation>File Converter</translation>
    </message>
    <message>
        <source>settings.homePage.pages.converter.subtitle</source>
        <translation>Convert images, audio and video on this computer.</translation>
    </message>
    <message>
        <source>settings.homePage.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.homePage.liveActivity.title</source>
        <translation>Home Pages</translation>
    </message>
    <message>
        <source>settings.homePage.liveActivity.desc</source>
        <translation>Show your home pages when the notch opens with nothing else to show.</translation>
    </message>
    <message>
        <source>settings.homePage.weatherInNotch.title</source>
        <translation>Weather in the Notch</translation>
    </message>
    <message>
        <source>settings.homePage.weatherInNotch.desc</source>
        <translation>Let the weather appear in the notch as a suggestion.</translation>
    </message>
    <message>
        <source>settings.homePage.card.appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>settings.homePage.pageIndicator.title</source>
        <translation>Page Indicator</translation>
    </message>
    <message>
        <source>settings.homePage.pageIndicator.description</source>
        <translation>Show a dot for each page beside the open notch.</translation>
    </message>
    <message>
        <source>settings.homePage.indicatorSize.title</source>
        <translation>Indicator Size</translation>
    </message>
    <message>
        <source>settings.homePage.indicatorSize.description</source>
        <translation>How large the page dots are.</translation>
    </message>
    <message>
        <source>settings.homePage.indicatorSize.small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>settings.homePage.indicatorSize.medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>settings.homePage.indicatorSize.large</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>settings.homePage.scrollAxis.title</source>
        <translation>Scroll Direction</translation>
    </message>
    <message>
        <source>settings.homePage.scrollAxis.description</source>
        <translation>Page sideways or up and down.</translation>
    </message>
    <message>
        <source>settings.homePage.scrollAxis.horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>settings.homePage.scrollAxis.vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>settings.homePage.pages.title</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>settings.homePage.pages.subtitle</source>
        <translation>Reorder or enable/disable home page cards.</translation>
    </message>
    <message>
        <source>settings.homePage.pages.reorderHint</source>
        <translation>Drag a page to move it. Switched-off pages keep their place.</translation>
    </message>
    <message>
        <source>settings.homePage.pages.customizeInNotch</source>
        <translation>Customize in Notch</translation>
    </message>
    <message>
        <source>settings.fileConverter.title</source>
        <translation>File Converter</translation>
    </message>
    <message>
        <source>settings.fileConverter.subtitle</source>
        <translation>Configure output location, existing file behavior, and quality.</translation>
    </message>
    <message>
        <source>settings.fileConverter.activity.sectionTitle</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.fileConverter.activity.title</source>
        <translation>File Converter Activity</translation>
    </message>
    <message>
        <source>settings.fileConverter.activity.description</source>
        <translation>Show the chosen file in the notch with the conversion's progress and result.</translation>
    </message>
    <message>
        <source>settings.fileConverter.files.sectionTitle</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>settings.fileConverter.outputLocation.title</source>
        <translation>Save Converted Files To</translation>
    </message>
    <message>
        <source>settings.fileConverter.outputLocation.description</source>
        <translation>Beside the original, in your Downloads folder, or where you choose each time.</translation>
    </message>
    <message>
        <source>settings.fileConverter.existingFiles.title</source>
        <translation>When the File Exists</translation>
    </message>
    <message>
        <source>settings.fileConverter.existingFiles.description</source>
        <translation>What happens when a file of the converted name is already there.</translation>
    </message>
    <message>
        <source>settings.fileConverter.filenameSuffix.title</source>
        <translation>File Name Suffix</translation>
    </message>
    <message>
        <source>settings.fileConverter.filenameSuffix.description</source>
        <translation>Added to the original name before the new extension. Leave it empty to keep the name.</translation>
    </message>
    <message>
        <source>settings.fileConverter.quality.sectionTitle</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>settings.fileConverter.imageQuality.title</source>
        <translation>Image Quality</translation>
    </message>
    <message>
        <source>settings.fileConverter.imageQuality.description</source>
        <translation>Used for JPEG, HEIC, WEBP and AVIF. Lower values make smaller files.</translation>
    </message>
    <message>
        <source>settings.fileConverter.videoQuality.title</source>
        <translation>Video Quality</translation>
    </message>
    <message>
        <source>settings.fileConverter.videoQuality.description</source>
        <translation>Passthrough copies the streams as they are; the others encode again.</translation>
    </message>
    <message>
        <source>settings.fileConverter.audioQuality.title</source>
        <translation>Audio Quality</translation>
    </message>
    <message>
        <source>settings.fileConverter.audioQuality.description</source>
        <translation>Source keeps the encoder's own bit rate; the others set it.</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Show in File Manager</translation>
    </message>
    <message>
        <source>settings.section.timer.title</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>settings.section.timer.subtitle</source>
        <translation>Clock timer live activity and stroke appearance.</translation>
    </message>
    <message>
        <source>settings.camera.title</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>settings.camera.subtitle</source>
        <translation>Mirror and enlarge the home-page camera preview.</translation>
    </message>
    <message>
        <source>settings.systemStats.title</source>
        <translation>System Stats</translation>
    </message>
    <message>
        <source>settings.systemStats.subtitle</source>
        <translation>Home-page graphs and refresh interval.</translation>
    </message>
    <message>
        <source>customize.home.title</source>
        <translation>Customize Home</translation>
    </message>
    <message>
        <source>customize.home.hint</source>
        <translation>Drag pages to reorder them, or hide the ones you do not need.</translation>
    </message>
    <message>
        <source>customize.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>customize.done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>customize.home.hidden</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <source>customize.home.allShown</source>
        <translation>Every page is shown.</translation>
    </message>
    <message>
        <source>customize.hide %@</source>
        <translation>Hide %@</translation>
    </message>
    <message>
        <source>customize.add %@</source>
        <translation>Show %@</translation>
    </message>
    <message>
        <source>settings.wifi.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.wifi.temporaryActivity.title</source>
        <translation>Wi-Fi Connected</translation>
    </message>
    <message>
        <source>settings.wifi.temporaryActivity.desc</source>
        <translation>Show a notice when the computer joins a Wi-Fi network.</translation>
    </message>
    <message>
        <source>settings.wifi.noInternet.title</source>
        <translation>No Internet Connection</translation>
    </message>
    <message>
        <source>settings.wifi.noInternet.desc</source>
        <translation>Show a notice when the internet can no longer be reached.</translation>
    </message>
    <message>
        <source>settings.wifi.hotspot.title</source>
        <translation>Personal Hotspot</translation>
    </message>
    <message>
        <source>settings.wifi.hotspot.desc</source>
        <translation>Show a live activity while the computer uses a personal hotspot.</translation>
    </message>
    <message>
        <source>settings.wifi.card.duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>settings.wifi.duration.title</source>
        <translation>Wi-Fi Notice Duration</translation>
    </message>
    <message>
        <source>settings.wifi.duration.desc</source>
        <translation>How long the Wi-Fi notice stays in the notch.</translation>
    </message>
    <message>
        <source>settings.wifi.card.hotspotAppearance</source>
        <translation>Hotspot Appearance</translation>
    </message>
    <message>
        <source>settings.wifi.appearance.headerTitle</source>
        <translation>Hotspot Activity Style</translation>
    </message>
    <message>
        <source>settings.wifi.appearance.headerDesc</source>
        <translation>Choose what the hotspot activity shows beside its symbol.</translation>
    </message>
    <message>
        <source>settings.wifi.hotspotAppearanceStyle.minimal</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>settings.wifi.hotspotAppearanceStyle.detailed</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>settings.wifi.hotspotAppearanceStyle.battery</source>
        <translation>Battery</translation>
    </message>
    <message>
        <source>settings.vpn.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.vpn.temporaryActivity.title</source>
        <translation>VPN Connected</translation>
    </message>
    <message>
        <source>settings.vpn.temporaryActivity2.desc</source>
        <translation>Show a notice when a VPN connects.</translation>
    </message>
    <message>
        <source>settings.vpn.disconnectedActivity.title</source>
        <translation>VPN Disconnected</translation>
    </message>
    <message>
        <source>settings.vpn.disconnectedActivity2.desc</source>
        <translation>Show a notice when a VPN disconnects.</translation>
    </message>
    <message>
        <source>settings.vpn.card.duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>settings.vpn.duration.title</source>
        <translation>Connected Notice Duration</translation>
    </message>
    <message>
        <source>settings.vpn.duration2.desc</source>
        <translation>How long the connected notice stays in the notch.</translation>
    </message>
    <message>
        <source>settings.vpn.disconnectedDuration.title</source>
        <translation>Disconnected Notice Duration</translation>
    </message>
    <message>
        <source>settings.vpn.disconnectedDuration2.desc</source>
        <translation>How long the disconnected notice stays in the notch.</translation>
    </message>
    <message>
        <source>settings.vpn.card.appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>settings.vpn.style.headerTitle</source>
        <translation>VPN Activity Style</translation>
    </message>
    <message>
        <source>settings.vpn.style.headerDesc</source>
        <translation>Compact shows the status; detailed adds the name and the time connected.</translation>
    </message>
    <message>
        <source>settings.vpn.appearanceStyle.compact</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>settings.vpn.appearanceStyle.detailed</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>settings.vpn.card.preferred</source>
        <translation>Preferred VPN</translation>
    </message>
    <message>
        <source>basket.title</source>
        <translation>Basket</translation>
    </message>
    <message>
        <source>basket.move</source>
        <translation>Move Basket</translation>
    </message>
    <message>
        <source>basket.clear</source>
        <translation>Clear Basket</translation>
    </message>
    <message>
        <source>basket.minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>basket.close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>basket.prompt</source>
        <translation>Drop files here</translation>
    </message>
    <message>
        <source>basket.release</source>
        <translation>Release to add</translation>
    </message>
    <message>
        <source>basket.prompt.detail</source>
        <translation>Shake a file drag anywhere to bring the basket back.</translation>
    </message>
    <message>
        <source>basket.remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>basket.dragAll</source>
        <translation>Drag All</translation>
    </message>
    <message>
        <source>basket.notice.alreadyHere</source>
        <translation>Already in the basket</translation>
    </message>
    <message>
        <source>basket.notice.failed</source>
        <translation>Could not add that</translation>
    </message>
    <message>
        <source>Resize Basket</source>
        <translation>Resize Basket</translation>
    </message>
    <message>
        <source>settings.downloads.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.downloads.liveActivity.title</source>
        <translation>Download Activity</translation>
    </message>
    <message>
        <source>settings.downloads.liveActivity.desc</source>
        <translation>Show files growing in your Downloads folder in the notch, with their progress and speed.</translation>
    </message>
    <message>
        <source>settings.downloads.card.appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>settings.downloads.progressIndicator.title</source>
        <translation>Progress Indicator</translation>
    </message>
    <message>
        <source>settings.downloads.progressIndicator.desc</source>
        <translation>How the download's progress is drawn in the collapsed notch.</translation>
    </message>
    <message>
        <source>settings.downloads.progressIndicatorStyle.percent</source>
        <translation>Percentage</translation>
    </message>
    <message>
        <source>settings.downloads.progressIndicatorStyle.circle</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>settings.timer.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.timer.activity.title</source>
        <translation>Clock Timer</translation>
    </message>
    <message>
        <source>settings.timer.activity.desc</source>
        <translation>Shows the Clock app&apos;s running timer in the notch. The Clock timer is unavailable on Linux.</translation>
    </message>
    <message>
        <source>settings.timer.card.sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>settings.timer.sound.title</source>
        <translation>Timer Sound</translation>
    </message>
    <message>
        <source>settings.timer.sound.desc</source>
        <translation>Plays an alert when the local timer finishes.</translation>
    </message>
    <message>
        <source>settings.timer.soundType.title</source>
        <translation>Alert</translation>
    </message>
    <message>
        <source>settings.timer.soundType.desc</source>
        <translation>The sound that plays when the timer ends.</translation>
    </message>
    <message>
        <source>settings.systemStats.card.homePage</source>
        <translation>Home Page</translation>
    </message>
    <message>
        <source>settings.systemStats.homePage.title</source>
        <translation>Show on Home Page</translation>
    </message>
    <message>
        <source>settings.systemStats.homePage.desc</source>
        <translation>Shows CPU and memory use as a page of the expanded notch.</translation>
    </message>
    <message>
        <source>settings.systemStats.card.graphs</source>
        <translation>Graphs</translation>
    </message>
    <message>
        <source>settings.systemStats.cpuGraph.title</source>
        <translation>CPU Graph</translation>
    </message>
    <message>
        <source>settings.systemStats.cpuGraph.desc</source>
        <translation>Shows the processor load and its recent history.</translation>
    </message>
    <message>
        <source>settings.systemStats.memoryGraph.title</source>
        <translation>Memory Graph</translation>
    </message>
    <message>
        <source>settings.systemStats.memoryGraph.desc</source>
        <translation>Shows the memory in use and its recent history.</translation>
    </message>
    <message>
        <source>settings.systemStats.card.refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>settings.systemStats.refresh.title</source>
        <translation>Refresh Interval</translation>
    </message>
    <message>
        <source>settings.systemStats.refresh.desc</source>
        <translation>How often the page samples while it is on screen.</translation>
    </message>
    <message>
        <source>settings.section.drop.title</source>
        <translation>Drag&amp;Drop</translation>
    </message>
    <message>
        <source>settings.section.drop.subtitle</source>
        <translation>Drop zones, AirDrop, the tray and the basket.</translation>
    </message>
    <message>
        <source>settings.drop.card.activity</source>
        <translation>Drag and Drop</translation>
    </message>
    <message>
        <source>settings.drop.card.target</source>
        <translation>Drop Target</translation>
    </message>
    <message>
        <source>settings.drop.card.trayAppearance</source>
        <translation>Tray Appearance</translation>
    </message>
    <message>
        <source>settings.drop.dragAndDrop.title</source>
        <translation>Drag and Drop Activity</translation>
    </message>
    <message>
        <source>settings.drop.dragAndDrop.desc</source>
        <translation>Show drop zones in the notch while you drag files towards it.</translation>
    </message>
    <message>
        <source>settings.drop.airDrop.title</source>
        <translation>AirDrop</translation>
    </message>
    <message>
        <source>settings.drop.airDrop.desc</source>
        <translation>Offer an AirDrop zone for dropped files. AirDrop is not available on this computer, so a drop there says so.</translation>
    </message>
    <message>
        <source>settings.drop.trayActivity.title</source>
        <translation>Tray</translation>
    </message>
    <message>
        <source>settings.drop.trayActivity.desc</source>
        <translation>Offer the tray zone and show the tray while it holds files.</translation>
    </message>
    <message>
        <source>settings.drop.basket.title</source>
        <translation>Drop Basket</translation>
    </message>
    <message>
        <source>settings.drop.basket.desc</source>
        <translation>Shake a dragged file to open a basket that holds it for you.</translation>
    </message>
    <message>
        <source>settings.drop.targetMode.title</source>
        <translation>Drop Zones</translation>
    </message>
    <message>
        <source>settings.drop.targetMode.desc</source>
        <translation>Which zones the notch offers while files are dragged over it.</translation>
    </message>
    <message>
        <source>settings.drop.dragAndDropActivityMode.airDrop</source>
        <translation>AirDrop</translation>
    </message>
    <message>
        <source>settings.drop.dragAndDropActivityMode.tray</source>
        <translation>Tray</translation>
    </message>
    <message>
        <source>settings.drop.dragAndDropActivityMode.both</source>
        <translation>AirDrop and Tray</translation>
    </message>
    <message>
        <source>settings.drop.tray.title</source>
        <translation>Tray</translation>
    </message>
    <message>
        <source>settings.drop.tray.subtitle</source>
        <translation>Configure file tray behavior, scroll direction, and appearance.</translation>
    </message>
    <message>
        <source>settings.drop.scrollDirection.title</source>
        <translation>Scroll Direction</translation>
    </message>
    <message>
        <source>settings.drop.scrollDirection.desc</source>
        <translation>Lay the tray's files out as a sideways strip or a vertical grid.</translation>
    </message>
    <message>
        <source>settings.drop.fileTrayScrollDirection.horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>settings.drop.fileTrayScrollDirection.vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>settings.drop.hideRemoveButton.title</source>
        <translation>Hide Remove Buttons</translation>
    </message>
    <message>
        <source>settings.drop.hideRemoveButton.desc</source>
        <translation>Leave out the remove button on each file in the tray.</translation>
    </message>
    <message>
        <source>settings.fileConverter.audioQuality.source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>settings.fileConverter.videoQuality.passthrough</source>
        <translation>Passthrough</translation>
    </message>
    <message>
        <source>settings.fileConverter.videoQuality.high</source>
        <translation>High</translation>
    </message>
    <message>
        <source>settings.fileConverter.videoQuality.medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>settings.fileConverter.videoQuality.small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>settings.fileConverter.existingFileBehavior.createUniqueName</source>
        <translation>Create a Unique Name</translation>
    </message>
    <message>
        <source>settings.fileConverter.existingFileBehavior.replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>settings.fileConverter.existingFileBehavior.ask</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>settings.fileConverter.outputLocation.sameFolder</source>
        <translation>Same Folder</translation>
    </message>
    <message>
        <source>settings.fileConverter.outputLocation.downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>settings.fileConverter.outputLocation.askEveryTime</source>
        <translation>Ask Every Time</translation>
    </message>
    <message>
        <source>quickActions.airDrop</source>
        <translation>AirDrop</translation>
    </message>
    <message>
        <source>quickActions.mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>quickActions.messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>quickActions.iCloudDrive</source>
        <translation>Copy to Cloud Drive</translation>
    </message>
    <message>
        <source>quickActions.more</source>
        <translation>More</translation>
    </message>
    <message>
        <source>quickActions.error.noFiles</source>
        <translation>The files are no longer there.</translation>
    </message>
    <message>
        <source>quickActions.error.noICloud</source>
        <translation>There is no cloud drive folder.</translation>
    </message>
    <message>
        <source>quickActions.error.unavailable</source>
        <translation>That is not available on this computer.</translation>
    </message>
    <message>
        <source>quickActions.error.intoItself %@</source>
        <translation>%@ cannot be copied into itself.</translation>
    </message>
    <message>
        <source>quickActions.savedToICloud %lld</source>
        <translation>Copied %lld to the cloud drive</translation>
    </message>
    <message>
        <source>%lld files</source>
        <translation>%lld files</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>settings.notifications.appleMail.noSubject</source>
        <translation>No Subject</translation>
    </message>
    <message>
        <source>messages.notification.photo</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>messages.notification.video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>messages.notification.audio</source>
        <translation>Audio Message</translation>
    </message>
    <message>
        <source>messages.notification.file</source>
        <translation>File</translation>
    </message>
    <message>
        <source>settings.notifications.externalDrives.safeToDisconnect</source>
        <translation>Safe to disconnect</translation>
    </message>
    <message>
        <source>settings.notifications.externalDrives.diskImage</source>
        <translation>Disk image</translation>
    </message>
    <message>
        <source>externalDrives.eject</source>
        <translation>Eject</translation>
    </message>
    <message>
        <source>settings.section.notifications.title</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>settings.notifications.system.title</source>
        <translation>System Notifications</translation>
    </message>
    <message>
        <source>settings.notifications.system.subtitle</source>
        <translation>Banners of every app and how long they stay</translation>
    </message>
    <message>
        <source>settings.notifications.appleMail.title</source>
        <translation>Apple Mail</translation>
    </message>
    <message>
        <source>settings.notifications.appleMail.subtitle</source>
        <translation>Incoming mail and how long it stays</translation>
    </message>
    <message>
        <source>settings.notifications.messages.title</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>settings.notifications.messages.subtitle</source>
        <translation>Incoming messages and how long they stay</translation>
    </message>
    <message>
        <source>settings.notifications.externalDrives.title</source>
        <translation>External Drives</translation>
    </message>
    <message>
        <source>settings.notifications.externalDrives.subtitle</source>
        <translation>Connected disks and flash drives</translation>
    </message>
    <message>
        <source>settings.alerts.timeout.title</source>
        <translation>Alert Timeout</translation>
    </message>
    <message>
        <source>settings.alerts.timeout.subtitle</source>
        <translation>How long Smart suggestions stay in the notch</translation>
    </message>
    <message>
        <source>settings.alerts.timeout.automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>settings.alerts.timeout.15s</source>
        <translation>15 seconds</translation>
    </message>
    <message>
        <source>settings.alerts.timeout.30s</source>
        <translation>30 seconds</translation>
    </message>
    <message>
        <source>settings.alerts.timeout.1m</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>settings.alerts.timeout.3m</source>
        <translation>3 minutes</translation>
    </message>
    <message>
        <source>settings.alerts.timeout.5m</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>settings.alerts.timeout.sameAsAll</source>
        <translation>Same as All Alerts</translation>
    </message>
    <message>
        <source>settings.alerts.category.battery</source>
        <translation>Battery</translation>
    </message>
    <message>
        <source>settings.alerts.category.battery.subtitle</source>
        <translation>Battery suggestions</translation>
    </message>
    <message>
        <source>settings.alerts.category.clipboard</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>settings.alerts.category.clipboard.subtitle</source>
        <translation>Clipboard and secret-guard suggestions</translation>
    </message>
    <message>
        <source>settings.alerts.category.shelf</source>
        <translation>Shelf</translation>
    </message>
    <message>
        <source>settings.alerts.category.shelf.subtitle</source>
        <translation>Storage and file shelf suggestions</translation>
    </message>
    <message>
        <source>settings.alerts.category.timers</source>
        <translation>Timers</translation>
    </message>
    <message>
        <source>settings.alerts.category.timers.subtitle</source>
        <translation>Timer and reminder suggestions</translation>
    </message>
    <message>
        <source>settings.alerts.category.calendar</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>settings.alerts.category.calendar.subtitle</source>
        <translation>Calendar suggestions</translation>
    </message>
    <message>
        <source>settings.alerts.category.information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>settings.alerts.category.information.subtitle</source>
        <translation>Weather, traffic, usage and revenue suggestions</translation>
    </message>
    <message>
        <source>settings.notifications.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.notifications.card.duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>settings.notifications.appleMail.enabled</source>
        <translation>Mail Notifications</translation>
    </message>
    <message>
        <source>settings.notifications.appleMail.enabled.description</source>
        <translation>Show new mail from Apple Mail in the notch</translation>
    </message>
    <message>
        <source>settings.notifications.appleMail.unavailable</source>
        <translation>Apple Mail's data is not on this computer, so no mail arrives here</translation>
    </message>
    <message>
        <source>settings.notifications.appleMail.duration.title</source>
        <translation>Mail Duration</translation>
    </message>
    <message>
        <source>settings.notifications.appleMail.duration.desc</source>
        <translation>How long a new mail stays in the notch</translation>
    </message>
    <message>
        <source>settings.notifications.messages.enabled</source>
        <translation>Messages Notifications</translation>
    </message>
    <message>
        <source>settings.notifications.messages.enabled.description</source>
        <translation>Show new messages from the Messages app in the notch</translation>
    </message>
    <message>
        <source>settings.notifications.messages.unavailable</source>
        <translation>The Messages app's data is not on this computer, so no message arrives here</translation>
    </message>
    <message>
        <source>settings.notifications.messages.duration.title</source>
        <translation>Messages Duration</translation>
    </message>
    <message>
        <source>settings.notifications.messages.duration.desc</source>
        <translation>How long a new message stays in the notch</translation>
    </message>
    <message>
        <source>settings.notifications.system.enabled</source>
        <translation>Capture Notifications</translation>
    </message>
    <message>
        <source>settings.notifications.system.enabled.description</source>
        <translation>Show the banners of every app in the notch</translation>
    </message>
    <message>
        <source>settings.notifications.system.hideNative.title</source>
        <translation>Hide Desktop Banners</translation>
    </message>
    <message>
        <source>settings.notifications.system.hideNative.desc</source>
        <translation>Move the desktop's own banners out of sight while they are captured</translation>
    </message>
    <message>
        <source>settings.notifications.system.duration.title</source>
        <translation>Banner Duration</translation>
    </message>
    <message>
        <source>settings.notifications.system.duration.desc</source>
        <translation>How long a captured banner stays in the notch</translation>
    </message>
    <message>
        <source>settings.notifications.externalDrives.enabled</source>
        <translation>Drive Notifications</translation>
    </message>
    <message>
        <source>settings.notifications.externalDrives.enabled.description</source>
        <translation>Show drives as they connect and disconnect</translation>
    </message>
    <message>
        <source>settings.notifications.externalDrives.includeDiskImages.title</source>
        <translation>Include Disk Images</translation>
    </message>
    <message>
        <source>settings.notifications.externalDrives.includeDiskImages.desc</source>
        <translation>Also show disk images as they are attached</translation>
    </message>
    <message>
        <source>settings.notifications.externalDrives.showEjected.title</source>
        <translation>Show Ejected Drives</translation>
    </message>
    <message>
        <source>settings.notifications.externalDrives.showEjected.desc</source>
        <translation>Tell when a drive is safe to disconnect</translation>
    </message>
    <message>
        <source>settings.notifications.externalDrives.duration.title</source>
        <translation>Drive Duration</translation>
    </message>
    <message>
        <source>settings.notifications.externalDrives.duration.desc</source>
        <translation>How long a drive notice stays in the notch</translation>
    </message>
    <message>
        <source>settings.calendar.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.calendar.activity.title</source>
        <translation>Upcoming Events</translation>
    </message>
    <message>
        <source>settings.calendar.activity.desc</source>
        <translation>Show the next calendar event in the notch before it starts</translation>
    </message>
    <message>
        <source>settings.calendar.activity.unavailable</source>
        <translation>No calendar can be read on this computer: Evolution Data Server is not running</translation>
    </message>
    <message>
        <source>settings.calendar.card.displayOptions</source>
        <translation>Display Options</translation>
    </message>
    <message>
        <source>settings.calendar.noticeMinutes.title</source>
        <translation>Notice Time</translation>
    </message>
    <message>
        <source>settings.calendar.noticeMinutes.desc</source>
        <translation>How long before an event starts it shows</translation>
    </message>
    <message>
        <source>settings.calendar.noticeMinutes.atStart</source>
        <translation>At start</translation>
    </message>
    <message>
        <source>settings.calendar.noticeMinutes.5m</source>
        <translation>5 minutes before</translation>
    </message>
    <message>
        <source>settings.calendar.noticeMinutes.10m</source>
        <translation>10 minutes before</translation>
    </message>
    <message>
        <source>settings.calendar.noticeMinutes.15m</source>
        <translation>15 minutes before</translation>
    </message>
    <message>
        <source>settings.calendar.noticeMinutes.30m</source>
        <translation>30 minutes before</translation>
    </message>
    <message>
        <source>settings.calendar.noticeMinutes.oneHour</source>
        <translation>1 hour before</translation>
    </message>
    <message>
        <source>settings.calendar.timeDisplayFormat.title</source>
        <translation>Time Format</translation>
    </message>
    <message>
        <source>settings.calendar.timeDisplayFormat.desc</source>
        <translation>How the event's time shows beside the notch</translation>
    </message>
    <message>
        <source>settings.calendar.timeDisplayFormat.exact</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>settings.calendar.timeDisplayFormat.relative</source>
        <translation>Time until start</translation>
    </message>
    <message>
        <source>settings.calendar.timeDisplayFormat.both</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>settings.calendar.ongoingHide.title</source>
        <translation>Running Events</translation>
    </message>
    <message>
        <source>settings.calendar.ongoingHide.desc</source>
        <translation>When an event that has begun leaves the notch</translation>
    </message>
    <message>
        <source>settings.calendar.ongoing.untilEnd</source>
        <translation>At its end</translation>
    </message>
    <message>
        <source>settings.calendar.ongoing.5m</source>
        <translation>5 minutes after start</translation>
    </message>
    <message>
        <source>settings.calendar.ongoing.10m</source>
        <translation>10 minutes after start</translation>
    </message>
    <message>
        <source>settings.calendar.ongoing.15m</source>
        <translation>15 minutes after start</translation>
    </message>
    <message>
        <source>settings.calendar.card.privacy</source>
        <translation>Privacy and Sound</translation>
    </message>
    <message>
        <source>settings.calendar.privacyMode.title</source>
        <translation>Privacy Mode</translation>
    </message>
    <message>
        <source>settings.calendar.privacyMode.desc</source>
        <translation>Hide event titles and locations</translation>
    </message>
    <message>
        <source>settings.calendar.soundAlert.title</source>
        <translation>Sound Alert</translation>
    </message>
    <message>
        <source>settings.calendar.soundAlert.desc</source>
        <translation>Play a sound once when an event comes up</translation>
    </message>
    <message>
        <source>settings.camera.card.preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>settings.camera.mirror.title</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>settings.camera.mirror.desc</source>
        <translation>Show the picture as a mirror does</translation>
    </message>
    <message>
        <source>settings.camera.largePreview.title</source>
        <translation>Large Preview</translation>
    </message>
    <message>
        <source>settings.camera.largePreview.desc</source>
        <translation>Make the camera picture taller</translation>
    </message>
    <message>
        <source>settings.section.screenRecording.title</source>
        <translation>Screen Capture</translation>
    </message>
    <message>
        <source>settings.section.screenRecording.subtitle</source>
        <translation>Screenshot and screen recording activity behavior.</translation>
    </message>
    <message>
        <source>settings.screenshotHub.title</source>
        <translation>Screenshot Hub</translation>
    </message>
    <message>
        <source>settings.screenshotHub.subtitle</source>
        <translation>Screenshot activity, thumbnail, and save folder.</translation>
    </message>
    <message>
        <source>settings.screenRecording.card.activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>settings.screenRecording.recordingActivity.title</source>
        <translation>Screen Recording Activity</translation>
    </message>
    <message>
        <source>settings.screenRecording.recordingActivity.desc</source>
        <translation>Show a running screen recording in the notch, and the saved recording afterwards</translation>
    </message>
    <message>
        <source>settings.screenRecording.recordingActivity.unavailable</source>
        <translation>Screen recordings are seen through PipeWire, which is not running. Recorders that capture the X display directly are never seen.</translation>
    </message>
    <message>
        <source>settings.screenRecording.card.saveLocation</source>
        <translation>Save Location</translation>
    </message>
    <message>
        <source>settings.screenRecording.recordingsFolder.title</source>
        <translation>Recordings Folder</translation>
    </message>
    <message>
        <source>settings.screenRecording.recordingsFolder.desc</source>
        <translation>Where saved screen recordings go</translation>
    </message>
    <message>
        <source>settings.screenRecording.desktopFormat</source>
        <translation>Desktop (%1)</translation>
    </message>
    <message>
        <source>settings.screenshotHub.card.activity</source>
        <translation>Screenshot Activity</translation>
    </message>
    <message>
        <source>settings.screenRecording.screenshotActivity.title</source>
        <translation>Screenshot Activity</translation>
    </message>
    <message>
        <source>settings.screenRecording.screenshotActivity.desc</source>
        <translation>Show each new screenshot in the notch</translation>
    </message>
    <message>
        <source>settings.screenshotHub.disableThumbnail.title</source>
        <translation>Hide the Screenshot Tool&apos;s Thumbnail</translation>
    </message>
    <message>
        <source>settings.screenshotHub.disableThumbnail.desc</source>
        <translation>Keep the screenshot tool&apos;s own floating preview away while the notch shows screenshots, where the desktop offers it</translation>
    </message>
    <message>
        <source>settings.screenshotHub.card.duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>settings.screenRecording.autoDismiss.title</source>
        <translation>Hide Automatically</translation>
    </message>
    <message>
        <source>settings.screenRecording.autoDismiss.desc</source>
        <translation>Hide the screenshot by itself after a few seconds; when off, it stays until you act on it</translation>
    </message>
    <message>
        <source>settings.screenshotHub.duration.title</source>
        <translation>Screenshot Duration</translation>
    </message>
    <message>
        <source>settings.screenshotHub.duration.desc</source>
        <translation>How long a screenshot stays in the notch</translation>
    </message>
    <message>
        <source>settings.screenshotHub.card.saveLocation</source>
        <translation>Save Location</translation>
    </message>
    <message>
        <source>settings.screenRecording.screenshotsFolder.title</source>
        <translation>Screenshots Folder</translation>
    </message>
    <message>
        <source>settings.screenRecording.screenshotsFolder.desc</source>
        <translation>Where screenshots are saved when they leave the notch</translation>
    </message>
    <message>
        <source>settings.screenshotHub.defaultFolderFormat</source>
        <translation>%1 (the system screenshot folder)</translation>
    </message>
    <message>
        <source>settings.common.select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>settings.screenRecording.card.appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>settings.screenRecording.style.headerTitle</source>
        <translation>Recording Style</translation>
    </message>
    <message>
        <source>settings.screenRecording.style.headerDesc</source>
        <translation>How a running recording shows in the closed notch</translation>
    </message>
    <message>
        <source>settings.screenRecording.appearanceStyle.compact</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>settings.screenRecording.appearanceStyle.detailed</source>
        <translation>Detailed</translation>
    </message>
</context>
</TS>
