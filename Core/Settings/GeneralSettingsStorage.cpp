/*
 * Builds a map from setting key to default value, hands it out by reference, and can rebuild it
 * with extra keys from the features. The add...Keys() functions each fill one group of keys
 * through a shared TableBuilder, and buildTable() runs them all to give the shared settings alone.
 * table() keeps the single live map, made at the first call; defaultValues() exposes it read-only,
 * while setFeatureDefaults() makes a fresh shared map, joins the features' keys and puts the
 * result in its place. Whatever is read before that call sees the table without the new keys.
 */
#include "Core/Settings/GeneralSettingsStorage.h"

#include <QStringList>

namespace larkspire {

namespace {

// Collects the entries, with the overload chosen by a value's C++ type fixing the type held in the
// QVariant. The way a literal is written therefore matters: 2 is held as an integer, 2.0 as a
// double and true as a bool.
class TableBuilder {
public:
    void add(const char* key, bool value) { insert(key, QVariant(value)); }
    void add(const char* key, int value) { insert(key, QVariant(qint64(value))); }
    void add(const char* key, double value) { insert(key, QVariant(value)); }
    // Needed next to the bool overload: without it a string literal would convert from pointer to
    // bool and be held as true.
    void add(const char* key, const char* value) { insert(key, QVariant(QString::fromUtf8(value))); }
    void add(const char* key, const QStringList& value) { insert(key, QVariant(value)); }
    void add(const char* key, const QVariantMap& value) { insert(key, QVariant(value)); }

    QVariantMap table;

private:
    // QMap::insert() replaces the value of a key that is already there, so a key added twice would
    // silently keep the later value.
    void insert(const char* key, QVariant value) { table.insert(QString::fromLatin1(key), std::move(value)); }
};

// Some keys here carry the settings. prefix and some do not. They are looked up by exact string,
// so renaming one would leave values already stored under the old name unread.
void addApplicationKeys(TableBuilder& t)
{
    t.add("isDockIconVisible", false);
    t.add("settings.general.isBlueNightMode", false);
    t.add("settings.general.appearance.mode", "system");
    t.add("settings.notch.backgroundStyle", "black");
    t.add("settings.notch.glassTint", 0.4);
    t.add("isMenuBarIconVisible", true);
    // The store's own fallback is true; this false is what a fresh installation reads.
    t.add("isShowNotchStrokeEnabled", false);
    t.add("settings.general.defaultActivityStroke", false);
    t.add("notchStrokeWidth", 1.5);
    t.add("notchStrokeOpacity", 1.0);
    t.add("settings.general.display.preferred.uuid", "");
    t.add("settings.general.display.preferred.name", "");
    t.add("settings.general.display.autoSwitchEnabled", true);
    t.add("settings.general.language.app", "system");
    t.add("settings.general.notchAnimationPreset", "balanced");
    t.add("settings.general.hideNotchInFullscreen", false);
    t.add("settings.general.hideDynamicIslandInFullscreen", false);
    t.add("settings.notch.gestures.tapToExpand", true);
    t.add("settings.notch.gestures.expandInteraction", "hover");
    t.add("settings.notch.gestures.collapseInteraction", "hoverLeaves");
    t.add("settings.notch.gestures.pressHoldDuration", 0.25);
    t.add("settings.notch.gestures.hoverExpandDelay", 0.25);
    t.add("settings.notch.gestures.mouseDrag", true);
    t.add("settings.notch.gestures.trackpadSwipe", true);
    t.add("settings.notch.gestures.mouseWheelSpeed", "medium");
    t.add("settings.notch.gestures.dismiss", true);
    t.add("settings.notch.gestures.restore", true);
    t.add("settings.notch.gestures.hoverHaptic", false);
    t.add("settings.nowPlaying.closeAtFocus", false);
    t.add("settings.temporary.notchSize", true);
    t.add("settings.temporary.notchSize.duration", 2);
}

void addHudKeys(TableBuilder& t)
{
    t.add("settings.hud.brightness", true);
    t.add("settings.hud.volume", true);
    t.add("settings.hud.volumeFeedbackSound", true);
    t.add("settings.hud.brightness.duration", 2);
    t.add("settings.hud.volume.duration", 2);
    t.add("settings.hud.style", "compact");
    t.add("settings.hud.indicatorStyle", "bar");
    t.add("settings.hud.indicatorTintStyle", "levelColor");
    t.add("settings.hud.indicatorGlow", true);
    t.add("settings.hud.coloredStroke", false);
}

void addConnectivityKeys(TableBuilder& t)
{
    t.add("settings.live.hotspot", true);
    t.add("settings.live.focus", true);
    t.add("settings.live.focus.autoHide", false);
    t.add("settings.temporary.focusOn.duration", 3);
    t.add("settings.focus.appearanceStyle", "iconsOnly");
    t.add("settings.temporary.bluetooth", true);
    t.add("settings.temporary.bluetooth.duration", 5);
    t.add("settings.bluetooth.appearanceStyle", "compact");
    t.add("settings.bluetooth.batteryStrokeEnabled", false);
    t.add("settings.bluetooth.batteryIndicatorStyle", "percent");
    t.add("settings.temporary.wifi", true);
    t.add("settings.temporary.wifi.duration", 3);
    t.add("settings.temporary.vpn", true);
    t.add("settings.temporary.vpn.duration", 5);
    t.add("settings.temporary.vpnDisconnected", true);
    t.add("settings.temporary.vpnDisconnected.duration", 5);
    t.add("settings.temporary.noInternet", true);
    t.add("settings.network.hotspotAppearanceStyle", "minimal");
    t.add("settings.network.showVPNDetail", false);
    t.add("settings.temporary.focusOff", true);
    t.add("settings.temporary.focusOff.duration", 3);
    t.add("settings.vpn.selectedID", "");
}

// Strings that stand for an enumeration must match a raw string in its RawValueCases exactly. The
// compiler does not check this, so renaming a case's raw string means changing it here too.
void addMediaAndFilesKeys(TableBuilder& t)
{
    t.add("settings.live.nowPlaying", true);
    t.add("settings.nowPlaying.floatingPlayer", false);
    t.add("settings.drop.basket.enabled", true);
    t.add("settings.nowPlaying.favoriteButtonVisible", true);
    t.add("settings.nowPlaying.outputDeviceButtonVisible", true);
    t.add("settings.nowPlaying.artwork3DEffectEnabled", true);
    t.add("settings.nowPlaying.progressTintStyle", "default");
    t.add("settings.nowPlaying.pauseHideTimerEnabled", true);
    t.add("settings.nowPlaying.pauseHideDelay", 5);
    t.add("settings.nowPlaying.sourceFilter", "any");
    t.add("settings.live.downloads", true);
    t.add("settings.live.downloads.progressIndicatorStyle", "percent");
    t.add("settings.live.dragAndDrop", true);
    t.add("settings.live.airDrop", true);
    // The raw string of the mode that shows both zones; only its title key ends in "both".
    t.add("settings.live.dragAndDrop.mode", "combined");
    t.add("settings.live.tray", true);
    t.add("settings.live.fileConverter", true);
    t.add("settings.fileConverter.outputLocation", "sameFolder");
    t.add("settings.fileConverter.existingFileBehavior", "createUniqueName");
    t.add("settings.fileConverter.filenameSuffix", "-converted");
    t.add("settings.fileConverter.imageQuality", 0.92);
    t.add("settings.fileConverter.videoQuality", "high");
    t.add("settings.fileConverter.audioQuality", "high");
    t.add("settings.live.tray.scrollDirection", "horizontal");
    t.add("settings.live.tray.removeButtonHidden", false);
    t.add("settings.live.timer", true);
    t.add("settings.live.codingAgents", true);
    t.add("settings.codingAgents.finishedAlert", true);
    t.add("settings.live.meetings", true);
    t.add("settings.meetings.otherApps", false);
    t.add("settings.timer.soundEnabled", true);
    t.add("settings.timer.sound", "radar");
}

void addScreenRecordingKeys(TableBuilder& t)
{
    t.add("settings.live.screenRecording", true);
    t.add("settings.live.screenRecording.defaultStroke", false);
    t.add("settings.screenRecording.style", "detailed");
    t.add("settings.live.screenshot", true);
    t.add("settings.screenshot.disableSystemThumbnail", true);
    t.add("settings.temporary.screenshot.duration", 4);
    t.add("settings.screenshot.autoHideEnabled", true);
    t.add("settings.screenshot.savePath", "");
    t.add("settings.screenRecording.savePath", "");
}

void addLockScreenKeys(TableBuilder& t)
{
    t.add("isLockScreenLiveActivityEnabled", true);
    t.add("isLockScreenSoundEnabled", true);
    t.add("settings.lockScreen.customLockSoundPath", "");
    t.add("settings.lockScreen.customUnlockSoundPath", "");
    t.add("isLockScreenMediaPanelEnabled", true);
    t.add("settings.lockScreen.style", "compact");
    t.add("settings.lockScreen.widgetAppearanceStyle", "ultraThinMaterial");
    t.add("settings.lockScreen.widgetTintStyle", "neutral");
    t.add("settings.lockScreen.widgetBackgroundBrightness", 1.0);
    t.add("settings.lockScreen.liquidGlassVariant", 8);
    t.add("settings.lockScreen.mediaPanelBackgroundStyle", "staticArtwork");
    t.add("settings.lockScreen.lyricsEnabled", true);
    // Written 0.0 to be held as a double: a plain 0 would match the int overload exactly and
    // become a qint64.
    t.add("settings.lockScreen.mediaPanelVerticalOffset", 0.0);
}

void addBatteryKeys(TableBuilder& t)
{
    t.add("settings.temporary.charger", true);
    t.add("settings.temporary.charger.duration", 4);
    t.add("settings.temporary.lowPower", true);
    t.add("settings.temporary.lowPower.duration", 4);
    t.add("settings.temporary.fullPower", true);
    t.add("settings.temporary.fullPower.duration", 4);
    t.add("settings.temporary.lowPower.threshold", 20);
    t.add("settings.temporary.fullPower.threshold", 100);
    t.add("settings.temporary.lowPower.style", "standard");
    t.add("settings.temporary.fullPower.style", "standard");
    t.add("settings.battery.lowBatterySound", true);
    t.add("settings.battery.fullBatterySound", true);
}

// HomePageSettingsStore repeats these defaults as the fallbacks in its declarations, and a change
// here does not reach them. Its resetHomePage() also sets the first five settings, down to the
// weather, from literals, so a change to one of those has to be made there as well; the rest it
// restores from this table.
void addHomePageKeys(TableBuilder& t)
{
    t.add("settings.homePage.liveActivity", true);
    t.add("settings.homePage.pageIndicator", false);
    t.add("settings.homePage.indicatorSize", "medium");
    t.add("settings.homePage.scrollAxis", "horizontal");
    t.add("settings.weather.showInNotch", true);
    t.add("isCameraStarted", false);
    t.add("isNotchLocked", false);
    t.add("isCameraMirrored", false);
    t.add("isCameraLarge", false);
    t.add("settings.systemStats.showCPUGraph", true);
    t.add("settings.systemStats.showMemoryGraph", true);
    t.add("settings.systemStats.refreshInterval", 1.5);
}

void addCalendarKeys(TableBuilder& t)
{
    t.add("settings.calendar.liveActivity", true);
    t.add("settings.calendar.noticeMinutes", 15);
    t.add("settings.calendar.timeDisplayFormat", "exact");
    t.add("settings.calendar.ongoingEventHideMinutes", 0);
    t.add("settings.calendar.privacy", false);
    t.add("settings.calendar.soundAlert", false);
    t.add("settings.calendar.permissionPending", false);
}

// Mail, messages and system notifications start switched off and each has a permission-pending
// flag; external drives start switched on and have none.
void addNotificationsKeys(TableBuilder& t)
{
    t.add("settings.notifications.appleMail.enabled", false);
    t.add("settings.notifications.appleMail.duration", 8);
    t.add("appleMailNotificationsPermissionPending", false);
    t.add("settings.notifications.messages.enabled", false);
    t.add("settings.notifications.messages.duration", 8);
    t.add("messagesNotificationsPermissionPending", false);
    t.add("settings.notifications.system.enabled", false);
    t.add("settings.notifications.system.duration", 8);
    t.add("settings.notifications.system.hideNative", true);
    t.add("systemNotificationsPermissionPending", false);
    t.add("settings.notifications.externalDrives.enabled", true);
    t.add("settings.notifications.externalDrives.duration", 8);
    t.add("settings.notifications.externalDrives.includeDiskImages", true);
    t.add("settings.notifications.externalDrives.showEjected", true);
}

// Keys that no StoredDefault holds; their readers use the key directly.
void addDirectlyReadKeys(TableBuilder& t)
{
    t.add("isLaunchAtLoginEnabled", true);
    t.add("notchWidth", 0);
    t.add("notchHeight", 0);
    t.add("displayLocation", "main");
    // An empty map rather than no entry, so that a reader of the default gets a QVariantMap with
    // nothing in it instead of an invalid QVariant.
    t.add("settings.notch.priorityOverrides", QVariantMap());
    t.add("settings.hud.coloredLevel", true); // legacy, read by a migration
    t.add("settings.nowPlaying.artworkTintEnabled", false); // legacy, read by a migration
    t.add("settings.lockScreen.customSoundPath", ""); // legacy, read by a migration and the sound player
    t.add("settings.temporary.durationScale", 1.0);
    // HomePageSettingsStore falls back to this order and appends, in declaration order, the pages
    // it does not name. A new page thus shows up at the end without an entry here; it needs one
    // only to stand earlier by default.
    t.add("settings.homePage.order",
        QStringList {QStringLiteral("mediaPlayer"), QStringLiteral("fileShelf"), QStringLiteral("systemStats"),
            QStringLiteral("localTimer"), QStringLiteral("vpn"), QStringLiteral("fileConverter"),
            QStringLiteral("camera")});
    // The camera is switched off by default but still named in the order above, so in the default
    // order it takes seventh place as soon as it is switched on.
    t.add("settings.homePage.disabled", QStringList {QStringLiteral("camera")});
    t.add("settings.general.hasSeenOnboarding", false);
    t.add("settings.general.onboardingStep", "");
}

// Starts from an empty builder each time and never touches the live table, which lets
// setFeatureDefaults() get the shared keys without any features' keys. The groups name distinct
// keys, so their order does not matter; a new group has to be called here to take effect.
QVariantMap buildTable()
{
    TableBuilder builder;
    addApplicationKeys(builder);
    addHudKeys(builder);
    addConnectivityKeys(builder);
    addMediaAndFilesKeys(builder);
    addScreenRecordingKeys(builder);
    addLockScreenKeys(builder);
    addBatteryKeys(builder);
    addHomePageKeys(builder);
    addCalendarKeys(builder);
    addNotificationsKeys(builder);
    addDirectlyReadKeys(builder);
    return builder.table;
}

// A function-local static is built at the first call, so the table is ready even for code that
// runs during static initialisation in another source file. The reference is not const because
// setFeatureDefaults() assigns through it.
QVariantMap& table()
{
    static QVariantMap values = buildTable();
    return values;
}

} // namespace

// The reference stays valid and shows later changes, but iterators and references to single
// entries must not be kept across setFeatureDefaults(), which replaces the contents.
const QVariantMap& GeneralSettingsStorage::defaultValues()
{
    return table();
}

// Example: if a feature declares notchWidth as 200 and a key of its own, the shared 0 stays for
// notchWidth, which is returned, and the other key is added.
QStringList GeneralSettingsStorage::setFeatureDefaults(const QVariantMap& featureDefaults)
{
    // Starts from the shared keys, not from table(): with the live table, a second call would find
    // the features' earlier keys and refuse them, and keys no longer declared would stay.
    QVariantMap joined = buildTable();
    QStringList refused;
    for (auto it = featureDefaults.cbegin(); it != featureDefaults.cend(); ++it) {
        if (joined.contains(it.key())) {
            refused.append(it.key());
        } else {
            joined.insert(it.key(), it.value());
        }
    }
    // Assigned only after the loop, so the live table goes from the old set to the new in one
    // step.
    table() = std::move(joined);
    return refused;
}

} // namespace larkspire
