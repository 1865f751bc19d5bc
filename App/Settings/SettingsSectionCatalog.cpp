/*
 * Holds the fixed data of the settings sections, sidebar groups and sub-pages, and turns a stored
 * selection back into a section. Three tables are each built on first use inside a function and
 * then shared by the callers. A cast turns an enumerator into its row number, so the rows must
 * stand in the order of the enumerators' values. The lists of places come from the enums and not
 * from the tables, which means that an enum and its table have to change together. A sub-page is
 * tied to its section by the last field of its row.
 */
#include "App/Settings/SettingsSectionCatalog.h"

#include <QHash>

#include <array>

namespace larkspire {

namespace {

using ResetGroup = SettingsViewModel::ResetGroup;

// Expects a colour name that QColor knows. An unknown name still compiles and gives an invalid
// colour, so a typing mistake in a row shows only when the program runs.
QColor named(const char* name)
{
    return QColor(QLatin1String(name));
}

// Teal at 0.9 opacity.
QColor hudTeal()
{
    // The name alone gives an opaque colour, so the alpha has to be set on a variable afterwards.
    // That takes a function, where the other rows can call named directly.
    QColor colour = named("teal");
    colour.setAlphaF(0.9F);
    return colour;
}

// The static inside the function is built on the first call, once even if several threads arrive
// together, and lives until the program ends, so references to its rows stay valid. The keywords
// have no text key beside them and are compared as they stand here. Spellings that don't contain
// each other need their own entries: Wi-Fi does not contain wifi, nor full screen fullscreen. A
// word may stand in several rows: vpn is also a keyword of Wi-Fi, so a search for vpn lists both
// sections.
const std::array<SettingsSectionDescriptor, 19>& sectionTable()
{
    // Each row belongs to the enumerator whose value is the row's number: Wi-Fi is the fifth row,
    // so wifi must be 4. The compiler does not check this, and moving a row or an enumerator alone
    // gives sections each other's titles, keywords and reset groups. The rows don't follow the
    // sidebar: HUD, in the system group, stands between Notifications and Calendar, both in the
    // alerts group. Fields are set by position, and a key and its English text are both strings,
    // so swapping the two compiles unnoticed.
    static const std::array<SettingsSectionDescriptor, 19> table {{
        {SettingsSidebarGroup::general, QStringLiteral("settings.section.general.title"), QStringLiteral("General"),
            QStringLiteral("settings.section.general.subtitle"),
            QStringLiteral("Startup, display placement, and app language."),
            {QStringLiteral("launch at login"), QStringLiteral("dock icon"), QStringLiteral("menu bar"),
                QStringLiteral("language"), QStringLiteral("display"), QStringLiteral("full screen"),
                QStringLiteral("fullscreen"), QStringLiteral("gestures"), QStringLiteral("priorities"),
                QStringLiteral("support"), QStringLiteral("bug"), QStringLiteral("report a bug"),
                QStringLiteral("feature request"), QStringLiteral("feedback"), QStringLiteral("help"),
                QStringLiteral("website"), QStringLiteral("about")},
            QStringLiteral("gear"), {}, named("gray"), false, ResetGroup::general},
        {SettingsSidebarGroup::general, QStringLiteral("settings.smart.card.mode"), QStringLiteral("Smart Mode"),
            QStringLiteral("settings.smart.mode.description"),
            QStringLiteral("Private clipboard intelligence and local history."),
            {QStringLiteral("smart mode"), QStringLiteral("pim"), QStringLiteral("clipboard"),
                QStringLiteral("privacy"), QStringLiteral("secret guard"), QStringLiteral("history"),
                QStringLiteral("retention")},
            QStringLiteral("sparkles"), {}, named("purple"), false, ResetGroup::smart},
        {SettingsSidebarGroup::general, QStringLiteral("settings.section.shortcuts.title"),
            QStringLiteral("Keyboard Shortcuts"), QStringLiteral("settings.section.shortcuts.subtitle"),
            QStringLiteral("Global shortcuts for the notch, music and the floating player."),
            {QStringLiteral("keyboard"), QStringLiteral("shortcuts"), QStringLiteral("hotkey"),
                QStringLiteral("hotkeys"), QStringLiteral("keys"), QStringLiteral("play"), QStringLiteral("pause"),
                QStringLiteral("next track"), QStringLiteral("floating player"), QStringLiteral("customize")},
            QStringLiteral("keyboard"), {}, named("teal"), false, ResetGroup::shortcuts},
        {SettingsSidebarGroup::home, QStringLiteral("settings.section.homePage.title"), QStringLiteral("Home Page"),
            QStringLiteral("settings.section.homePage.subtitle"),
            QStringLiteral("Configure pages visible on the notch home page."),
            {QStringLiteral("home page"), QStringLiteral("home"), QStringLiteral("page"), QStringLiteral("pages"),
                QStringLiteral("reorder"), QStringLiteral("live activity"), QStringLiteral("timer"),
                QStringLiteral("camera"), QStringLiteral("system stats"), QStringLiteral("cpu"),
                QStringLiteral("memory")},
            QStringLiteral("house.fill"), {}, named("blue"), false, ResetGroup::homePage},
        {SettingsSidebarGroup::connect, QStringLiteral("settings.section.wifi.title"), QStringLiteral("Wi-Fi"),
            QStringLiteral("settings.section.wifi.subtitle"), QStringLiteral("Wi-Fi and Personal Hotspot activity."),
            {QStringLiteral("wifi"), QStringLiteral("vpn"), QStringLiteral("hotspot"), QStringLiteral("timer"),
                QStringLiteral("details"), QStringLiteral("change"), QStringLiteral("stroke"),
                QStringLiteral("duration")},
            QStringLiteral("wifi"), {}, named("blue"), false, ResetGroup::wifi},
        {SettingsSidebarGroup::connect, QStringLiteral("settings.section.bluetooth.title"), QStringLiteral("Bluetooth"),
            QStringLiteral("settings.section.bluetooth.subtitle"),
            QStringLiteral("Connection feedback for Bluetooth accessories."),
            {QStringLiteral("bluetooth"), QStringLiteral("device"), QStringLiteral("detailed"),
                QStringLiteral("battery indicator"), QStringLiteral("percent"), QStringLiteral("circle"),
                QStringLiteral("stroke"), QStringLiteral("duration")},
            QStringLiteral("headphones"), QStringLiteral("bluetooth.white"), named("blue"), false,
            ResetGroup::bluetooth},
        {SettingsSidebarGroup::connect, QStringLiteral("settings.section.vpn.title"), QStringLiteral("VPN"),
            QStringLiteral("settings.section.vpn.subtitle"),
            QStringLiteral("Select the preferred VPN connection and configure behavior."),
            {QStringLiteral("vpn"), QStringLiteral("connection"), QStringLiteral("select"),
                QStringLiteral("preferred")},
            QStringLiteral("network.badge.shield.half.filled"), {}, named("blue"), false, ResetGroup::vpn},
        {SettingsSidebarGroup::focus, QStringLiteral("settings.section.focus.title"), QStringLiteral("Focus"),
            QStringLiteral("settings.section.focus.subtitle"),
            QStringLiteral("Focus mode state changes and quick status updates."),
            {QStringLiteral("focus"), QStringLiteral("icons only"), QStringLiteral("style"), QStringLiteral("stroke"),
                QStringLiteral("duration")},
            QStringLiteral("moon.fill"), {}, named("indigo"), false, ResetGroup::focus},
        {SettingsSidebarGroup::power, QStringLiteral("settings.section.battery.title"), QStringLiteral("Battery"),
            QStringLiteral("settings.section.battery.subtitle"),
            QStringLiteral("Charging, low battery, and full battery notifications."),
            {QStringLiteral("charging"), QStringLiteral("low battery"), QStringLiteral("full battery"),
                QStringLiteral("threshold"), QStringLiteral("stroke"), QStringLiteral("style"),
                QStringLiteral("duration")},
            QStringLiteral("battery.100"), {}, named("green"), false, ResetGroup::battery},
        {SettingsSidebarGroup::media, QStringLiteral("settings.section.nowPlaying.title"),
            QStringLiteral("Now Playing"), QStringLiteral("settings.section.nowPlaying.subtitle"),
            QStringLiteral("Media playback controls shown in the notch."),
            {QStringLiteral("player appearance"), QStringLiteral("favorite"), QStringLiteral("output device"),
                QStringLiteral("progress"), QStringLiteral("artwork"), QStringLiteral("stroke"),
                QStringLiteral("playback")},
            QStringLiteral("music.note"), {}, named("red"), false, ResetGroup::nowPlaying},
        {SettingsSidebarGroup::media, QStringLiteral("settings.section.downloads.title"), QStringLiteral("Downloads"),
            QStringLiteral("settings.section.downloads.subtitle"),
            QStringLiteral("Live download tracking and transfer previews."),
            {QStringLiteral("download"), QStringLiteral("transfer"), QStringLiteral("file"),
                QStringLiteral("download style"), QStringLiteral("progress indicator"),
                QStringLiteral("default stroke"), QStringLiteral("live activity")},
            QStringLiteral("arrow.down.circle.fill"), {}, named("blue"), false, ResetGroup::downloads},
        {SettingsSidebarGroup::media, QStringLiteral("settings.section.codingAgents.title"),
            QStringLiteral("Coding Agents"), QStringLiteral("settings.section.codingAgents.subtitle"),
            QStringLiteral("Live Claude Code and Codex sessions in the notch."),
            {QStringLiteral("coding agents"), QStringLiteral("claude"), QStringLiteral("claude code"),
                QStringLiteral("codex"), QStringLiteral("agent"), QStringLiteral("ai"), QStringLiteral("session"),
                QStringLiteral("limits"), QStringLiteral("live activity")},
            QStringLiteral("sparkle"), {}, named("orange"), false, ResetGroup::codingAgents},
        {SettingsSidebarGroup::media, QStringLiteral("settings.section.meetings.title"), QStringLiteral("Meetings"),
            QStringLiteral("settings.section.meetings.subtitle"),
            QStringLiteral("Calls in the notch: mute the microphone, see the camera."),
            {QStringLiteral("meetings"), QStringLiteral("call"), QStringLiteral("zoom"), QStringLiteral("teams"),
                QStringLiteral("meet"), QStringLiteral("facetime"), QStringLiteral("microphone"),
                QStringLiteral("mute"), QStringLiteral("camera"), QStringLiteral("live activity")},
            QStringLiteral("phone.fill"), {}, named("green"), false, ResetGroup::meetings},
        {SettingsSidebarGroup::files, QStringLiteral("settings.section.drop.title"), QStringLiteral("Drag&Drop"),
            QStringLiteral("settings.section.drop.subtitle"),
            QStringLiteral("AirDrop and Tray targets for files dragged through the notch."),
            {QStringLiteral("drag and drop"), QStringLiteral("drag"), QStringLiteral("drop"), QStringLiteral("airdrop"),
                QStringLiteral("tray"), QStringLiteral("share"), QStringLiteral("transfer"), QStringLiteral("stroke"),
                QStringLiteral("convert"), QStringLiteral("converter")},
            QStringLiteral("tray.and.arrow.down.fill"), {}, named("gray"), false, ResetGroup::drop},
        {SettingsSidebarGroup::alerts, QStringLiteral("settings.section.notifications.title"),
            QStringLiteral("Notifications"), QStringLiteral("settings.section.notifications.subtitle"),
            QStringLiteral("Configure notifications shown in the notch."),
            {QStringLiteral("notifications"), QStringLiteral("mail"), QStringLiteral("apple mail"),
                QStringLiteral("email"), QStringLiteral("message"), QStringLiteral("alerts"),
                QStringLiteral("hide alerts"), QStringLiteral("timeout"), QStringLiteral("low battery"),
                QStringLiteral("copied")},
            QStringLiteral("bell.badge.fill"), {}, named("red"), false, ResetGroup::notifications},
        {SettingsSidebarGroup::system, QStringLiteral("settings.section.hud.title"), QStringLiteral("HUD"),
            QStringLiteral("settings.section.hud.subtitle"),
            QStringLiteral("Custom replacements for volume and brightness HUDs."),
            {QStringLiteral("brightness"), QStringLiteral("volume"), QStringLiteral("level indicator"),
                QStringLiteral("bar"), QStringLiteral("circle"), QStringLiteral("stroke"), QStringLiteral("duration")},
            QStringLiteral("slider.horizontal.below.sun.max"), {}, hudTeal(), false, ResetGroup::hud},
        {SettingsSidebarGroup::alerts, QStringLiteral("settings.section.calendar.title"), QStringLiteral("Calendar"),
            QStringLiteral("settings.section.calendar.subtitle"),
            QStringLiteral("Configure upcoming calendar events settings."),
            {QStringLiteral("Calendar"), QStringLiteral("Events")}, QStringLiteral("calendar"), {}, named("blue"), true,
            ResetGroup::calendar},
        {SettingsSidebarGroup::files, QStringLiteral("settings.section.screenRecording.title"),
            QStringLiteral("Screen Capture"), QStringLiteral("settings.section.screenRecording.subtitle"),
            QStringLiteral("Screenshot and screen recording activity behavior."),
            {QStringLiteral("screenshot"), QStringLiteral("screenshots"), QStringLiteral("screenshot hub"),
                QStringLiteral("thumbnail"), QStringLiteral("screen recording"), QStringLiteral("recording"),
                QStringLiteral("capture"), QStringLiteral("record"), QStringLiteral("ocr"), QStringLiteral("indicator"),
                QStringLiteral("stroke"), QStringLiteral("live activity")},
            QStringLiteral("camera.viewfinder"), {}, named("gray"), false, ResetGroup::screenRecording},
        {SettingsSidebarGroup::system, QStringLiteral("settings.section.lockScreen.title"),
            QStringLiteral("Lock Screen"), QStringLiteral("settings.section.lockScreen.subtitle"),
            QStringLiteral("Lock transitions, sound, and lock-screen media behavior."),
            {QStringLiteral("lock sound"), QStringLiteral("unlock sound"), QStringLiteral("media panel"),
                QStringLiteral("widget appearance"), QStringLiteral("background brightness"),
                QStringLiteral("accent tint"), QStringLiteral("liquid glass")},
            QStringLiteral("lock.fill"), {}, named("black"), false, ResetGroup::lockScreen},
    }};
    // A new section needs an enumerator, a row at the matching place and a higher count in both
    // the return type and the static. Changing only one of the two counts stops the build, because
    // the types then differ.
    return table;
}

// The English headings need not repeat the enumerators: power reads Battery and alerts reads
// Notifications, the same words as the titles of two sections. Telling a heading from a section is
// easier by the key, which starts with settings.group here.
const std::array<SettingsSidebarGroupDescriptor, 9>& groupTable()
{
    // The same order rule holds: general is row 0, media row 2 and system row 8. Sections name
    // their group by enumerator, so swapping two rows here would put the wrong heading over them
    // without an error.
    static const std::array<SettingsSidebarGroupDescriptor, 9> table {{
        {QStringLiteral("settings.group.general"), QStringLiteral("General")},
        {QStringLiteral("settings.group.home"), QStringLiteral("Home")},
        {QStringLiteral("settings.group.media"), QStringLiteral("Media")},
        {QStringLiteral("settings.group.files"), QStringLiteral("Files")},
        {QStringLiteral("settings.group.connect"), QStringLiteral("Connect")},
        {QStringLiteral("settings.group.focus"), QStringLiteral("Focus")},
        {QStringLiteral("settings.group.power"), QStringLiteral("Battery")},
        {QStringLiteral("settings.group.alerts"), QStringLiteral("Notifications")},
        {QStringLiteral("settings.group.system"), QStringLiteral("System")},
    }};
    return table;
}

// Sub-pages have no keywords, so the search finds them by title and subtitle only. The owning
// section in the last field joins them to the rest: the filter compares it with the section at
// hand, and a wrong owner would bring up the wrong section. Twelve pages belong to General, four
// each to Home Page and Notifications, two to Drag&Drop and one to Screen Capture. The other
// sections have none and are found by their own texts alone.
const std::array<SettingsSubPageDescriptor, 23>& subPageTable()
{
    // Row numbers are the values of SettingsSubPage: Appearance is row 0, Tray row 12 and External
    // Drives row 22. Pages of one owner stand together, but the lookups don't rely on that, since
    // the owner is read from the row itself.
    static const std::array<SettingsSubPageDescriptor, 23> table {{
        {QStringLiteral("settings.general.appearance.title"), QStringLiteral("Appearance"),
            QStringLiteral("settings.general.appearance.subtitle"),
            QStringLiteral("Choose the interface appearance used by the app."), SettingsSection::general},
        {QStringLiteral("settings.section.notch.title"), QStringLiteral("Notch"),
            QStringLiteral("settings.section.notch.subtitle"),
            QStringLiteral("Appearance, animation, and resize feedback."), SettingsSection::general},
        {QStringLiteral("settings.section.language.title"), QStringLiteral("Language"),
            QStringLiteral("settings.section.language.subtitle"),
            QStringLiteral("Choose the application interface language."), SettingsSection::general},
        {QStringLiteral("settings.general.system.title"), QStringLiteral("System"),
            QStringLiteral("settings.general.system.subtitle"),
            QStringLiteral("Manage launch options and menu bar icon visibility."), SettingsSection::general},
        {QStringLiteral("settings.section.permissions.title"), QStringLiteral("Permissions"),
            QStringLiteral("settings.section.permissions.subtitle"),
            QStringLiteral("Manage system permissions and access settings."), SettingsSection::general},
        {QStringLiteral("settings.section.softwareUpdate.title"), QStringLiteral("Software Update"),
            QStringLiteral("settings.section.softwareUpdate.subtitle"),
            QStringLiteral("Check for updates and manage update preferences."), SettingsSection::general},
        {QStringLiteral("settings.general.support.title"), QStringLiteral("Support"),
            QStringLiteral("settings.general.support.subtitle"),
            QStringLiteral("Report bugs, request features, diagnostics, and local data."), SettingsSection::general},
        {QStringLiteral("settings.section.about.title"), QStringLiteral("About"),
            QStringLiteral("settings.section.about.subtitle"),
            QStringLiteral("Project details, links, and release information."), SettingsSection::general},
        {QStringLiteral("settings.notch.priorities.title"), QStringLiteral("Activity priorities"),
            QStringLiteral("settings.notch.priorities.subtitle"),
            QStringLiteral("Configure priority level for each activity."), SettingsSection::general},
        {QStringLiteral("settings.notch.display.title"), QStringLiteral("Display"),
            QStringLiteral("settings.notch.display.subtitle"),
            QStringLiteral("Configure where and how the notch is displayed."), SettingsSection::general},
        {QStringLiteral("settings.notch.animation.title"), QStringLiteral("Animation"),
            QStringLiteral("settings.notch.animation.subtitle"),
            QStringLiteral("Set motion parameters and animation speed."), SettingsSection::general},
        {QStringLiteral("settings.notch.gestures.title"), QStringLiteral("Gestures"),
            QStringLiteral("settings.notch.gestures.subtitle"),
            QStringLiteral("Configure click, hover, and scroll gestures."), SettingsSection::general},
        {QStringLiteral("settings.drop.tray.title"), QStringLiteral("Tray"),
            QStringLiteral("settings.drop.tray.subtitle"),
            QStringLiteral("Configure file tray behavior, scroll direction, and appearance."), SettingsSection::drop},
        {QStringLiteral("settings.fileConverter.title"), QStringLiteral("File Converter"),
            QStringLiteral("settings.fileConverter.subtitle"),
            QStringLiteral("Configure output location, existing file behavior, and quality."), SettingsSection::drop},
        {QStringLiteral("settings.homePage.pages.title"), QStringLiteral("Pages"),
            QStringLiteral("settings.homePage.pages.subtitle"),
            QStringLiteral("Reorder or enable/disable home page cards."), SettingsSection::homePage},
        {QStringLiteral("settings.section.timer.title"), QStringLiteral("Timer"),
            QStringLiteral("settings.section.timer.subtitle"),
            QStringLiteral("Clock timer live activity and stroke appearance."), SettingsSection::homePage},
        {QStringLiteral("settings.camera.title"), QStringLiteral("Camera"), QStringLiteral("settings.camera.subtitle"),
            QStringLiteral("Mirror and enlarge the home-page camera preview."), SettingsSection::homePage},
        {QStringLiteral("settings.systemStats.title"), QStringLiteral("System Stats"),
            QStringLiteral("settings.systemStats.subtitle"), QStringLiteral("Home-page graphs and refresh interval."),
            SettingsSection::homePage},
        {QStringLiteral("settings.screenshotHub.title"), QStringLiteral("Screenshot Hub"),
            QStringLiteral("settings.screenshotHub.subtitle"),
            QStringLiteral("Screenshot activity, thumbnail, and save folder."), SettingsSection::screenRecording},
        {QStringLiteral("settings.notifications.appleMail.title"), QStringLiteral("Apple Mail"),
            QStringLiteral("settings.notifications.appleMail.subtitle"),
            QStringLiteral("Incoming email notifications and duration."), SettingsSection::notifications},
        {QStringLiteral("settings.notifications.messages.title"), QStringLiteral("Messages"),
            QStringLiteral("settings.notifications.messages.subtitle"),
            QStringLiteral("Incoming message notifications and duration."), SettingsSection::notifications},
        {QStringLiteral("settings.notifications.system.title"), QStringLiteral("System Notifications"),
            QStringLiteral("settings.notifications.system.subtitle"),
            QStringLiteral("Universal interception of banners from all apps and duration."),
            SettingsSection::notifications},
        {QStringLiteral("settings.notifications.externalDrives.title"), QStringLiteral("External Drives"),
            QStringLiteral("settings.notifications.externalDrives.subtitle"),
            QStringLiteral("Notifications for connected external disks and flash drives."),
            SettingsSection::notifications},
    }};
    return table;
}

// Because the list comes from the enum, a new enumerator shows up in the lists below even before
// it has a row, and looking up that row then fails.
template <typename E> QList<E> listOf()
{
    // Kept in a variable because begin() and end() must come from the same object; two calls of
    // allCases could give two different ones.
    const auto cases = allCases<E>();
    return QList<E>(cases.begin(), cases.end());
}

} // namespace

// Hands out the row itself and not a copy, so the caller can read it through the reference but not
// change it. The search looks up the same row three times to score one section, which after the
// first build costs only an index.
const SettingsSectionDescriptor& SettingsSectionCatalog::sectionDescriptor(SettingsSection section)
{
    // VPN is the seventh row, so vpn has to be 6 to reach it. at() throws std::out_of_range for 19
    // or more, and a negative value becomes a huge std::size_t and throws too. A wrong row within
    // the range goes unnoticed.
    return sectionTable().at(static_cast<std::size_t>(section));
}

const SettingsSidebarGroupDescriptor& SettingsSectionCatalog::sidebarGroupDescriptor(SettingsSidebarGroup group)
{
    // Nine rows make 0 to 8 valid. The calendar row names the group alerts, which leads to row 7
    // and the heading Notifications.
    return groupTable().at(static_cast<std::size_t>(group));
}

// The link runs from page to section only. To get the pages of one section, go through subPages()
// and compare owningSection, as the search's filter does.
const SettingsSubPageDescriptor& SettingsSectionCatalog::subPageDescriptor(SettingsSubPage page)
{
    // An enumerator added at the end without a row gets the value 23, and at() throws. One added
    // in the middle is harder to notice: it takes the next page's row, the pages after it shift by
    // one, and only the last one throws.
    return subPageTable().at(static_cast<std::size_t>(page));
}

// The search keeps this order when it filters. It says nothing about the sidebar, so a caller that
// wants sections under headings has to sort them by the group in their rows.
QList<SettingsSection> SettingsSectionCatalog::sections()
{
    return listOf<SettingsSection>();
}

// Does not check whether a section uses the group, so one without sections would be listed as
// well. At present each of the nine is named by at least one section row.
QList<SettingsSidebarGroup> SettingsSectionCatalog::sidebarGroups()
{
    return listOf<SettingsSidebarGroup>();
}

// One flat list across the sections. Its order decides between two pages with equal scores and
// title lengths in the search, so moving enumerators can change which page is found.
QList<SettingsSubPage> SettingsSectionCatalog::subPages()
{
    return listOf<SettingsSubPage>();
}

// Each input gives a section, and no failure is reported, so a caller cannot tell a stored general
// from a fallback to it. A name that no section has goes through the table below: hotspot opens
// Wi-Fi and airDrop opens Drag&Drop, while a word found in neither opens General. The result is a
// section even where the old place is a sub-page now, so language gives General and not its
// Language page.
SettingsSection SettingsSectionCatalog::initialSelection(const QVariant& storedValue)
{
    // Names earlier versions stored for places that are now sections or sub-pages.
    static const QHash<QString, SettingsSection> legacyNames {
        {QStringLiteral("language"), SettingsSection::general},
        {QStringLiteral("permissions"), SettingsSection::general},
        {QStringLiteral("homeScreen"), SettingsSection::homePage},
        {QStringLiteral("activities"), SettingsSection::nowPlaying},
        {QStringLiteral("liveActivity"), SettingsSection::nowPlaying},
        {QStringLiteral("airDrop"), SettingsSection::drop},
        {QStringLiteral("dragAndDrop"), SettingsSection::drop},
        {QStringLiteral("temporaryActivity"), SettingsSection::battery},
        {QStringLiteral("hotspot"), SettingsSection::wifi},
        {QStringLiteral("events"), SettingsSection::calendar},
    };
    // The type must be exactly QString. An invalid QVariant, which QSettings gives for a missing
    // key without a default, ends here, and so does a number, which toString() would otherwise
    // turn into text and pass on as a name.
    if (storedValue.typeId() != QMetaType::QString) {
        return SettingsSection::general;
    }
    // The text is used as stored, without trimming or a change of case, and the hash tells airDrop
    // from AirDrop.
    const QString stored = storedValue.toString();
    // A section's own name comes first, so a stored "vpn" opens VPN again.
    if (const std::optional<SettingsSection> section = fromRawValue<SettingsSection>(stored)) {
        // Leaving here means that an old name counts only while no section bears it. If a section
        // named hotspot were added, a stored hotspot would open that one and no longer Wi-Fi.
        return *section;
    }
    // The second argument is what a missing key returns. Without it the result would be the
    // enumerator with value 0, which is General only as long as that stays first. When a section
    // is renamed, its former name has to be added to the table, or a stored selection with that
    // name falls back to General.
    return legacyNames.value(stored, SettingsSection::general);
}

} // namespace larkspire
