/*
 * Classifies a recording process in two steps: its executable name is turned into a table
 * identifier, and that identifier is then ignored or named and ranked as a call application, a
 * browser or something else. From several classified apps one can be picked as the owner of a
 * call, and an app can be turned back into the desktop-file ids to look for. The identifier is the
 * key that joins all the tables, so its spelling must agree between them. The tables are built on
 * first use and never change afterwards.
 */
#include "MeetingAppCatalog.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace larkspire {

namespace {

using Names = QHash<QString, QString>;

// Maps identifier to display name. Several identifiers may share a name, but the resulting apps
// still differ, because equality also compares the identifier.
const Names& callApps()
{
    static const Names table {
        {QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom")},
        {QStringLiteral("com.microsoft.teams2"), QStringLiteral("Microsoft Teams")},
        {QStringLiteral("com.microsoft.teams"), QStringLiteral("Microsoft Teams")},
        {QStringLiteral("Cisco-Systems.Spark"), QStringLiteral("Webex")},
        {QStringLiteral("com.cisco.webexmeetingsapp"), QStringLiteral("Webex")},
        {QStringLiteral("com.apple.FaceTime"), QStringLiteral("FaceTime")},
        {QStringLiteral("com.tinyspeck.slackmacgap"), QStringLiteral("Slack")},
        {QStringLiteral("com.hnc.Discord"), QStringLiteral("Discord")},
        {QStringLiteral("com.skype.skype"), QStringLiteral("Skype")},
        {QStringLiteral("net.whatsapp.WhatsApp"), QStringLiteral("WhatsApp")},
        {QStringLiteral("ru.keepcoder.Telegram"), QStringLiteral("Telegram")},
        {QStringLiteral("com.tdesktop.Telegram"), QStringLiteral("Telegram")},
        {QStringLiteral("com.amazon.Amazon-Chime"), QStringLiteral("Amazon Chime")},
        {QStringLiteral("com.gotomeeting.GoToMeeting"), QStringLiteral("GoTo Meeting")},
        {QStringLiteral("com.ringcentral.glip"), QStringLiteral("RingCentral")},
        {QStringLiteral("com.around.Around"), QStringLiteral("Around")},
        {QStringLiteral("com.loom.desktop"), QStringLiteral("Loom")},
    };
    return table;
}

// These keys serve both as exact identifiers and as prefixes for helper processes, so a new key
// also claims every identifier that continues it after a dot.
const Names& browsers()
{
    static const Names table {
        {QStringLiteral("com.google.Chrome"), QStringLiteral("Google Chrome")},
        {QStringLiteral("com.google.Chrome.canary"), QStringLiteral("Chrome Canary")},
        {QStringLiteral("com.apple.Safari"), QStringLiteral("Safari")},
        {QStringLiteral("com.brave.Browser"), QStringLiteral("Brave")},
        {QStringLiteral("company.thebrowser.Browser"), QStringLiteral("Arc")},
        {QStringLiteral("com.microsoft.edgemac"), QStringLiteral("Microsoft Edge")},
        {QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox")},
        {QStringLiteral("com.vivaldi.Vivaldi"), QStringLiteral("Vivaldi")},
        {QStringLiteral("com.operasoftware.Opera"), QStringLiteral("Opera")},
    };
    return table;
}

// The program itself, speech and dictation services, system panels and the
// sound server: their microphone use is never a call.
const QSet<QString>& ignored()
{
    // Matching is exact and case-sensitive, so com.apple.siri and com.apple.Siri need separate
    // entries.
    static const QSet<QString> table {
        QStringLiteral("com.tamberlowen.Larkspire"),
        QStringLiteral("com.apple.corespeechd"),
        QStringLiteral("com.apple.CoreSpeech"),
        QStringLiteral("com.apple.SiriNCService"),
        QStringLiteral("com.apple.siri"),
        QStringLiteral("com.apple.Siri"),
        QStringLiteral("com.apple.assistantd"),
        QStringLiteral("com.apple.DictationIM"),
        QStringLiteral("com.apple.SpeechRecognitionCore.speechrecognitiond"),
        QStringLiteral("com.apple.systempreferences"),
        QStringLiteral("com.apple.controlcenter"),
        QStringLiteral("com.apple.coreaudiod"),
    };
    return table;
}

// The executables of the listed applications on this system, and the
// desktop-file ids they are installed under.
struct LinuxApplication {
    // Must also be a key of the call, browser or ignored table; otherwise the application is
    // ranked as other and shown under its stream's name.
    QString identifier;
    // Bare file names without a path, compared with case, so both Discord and discord are listed.
    QStringList executables;
    // Kept in the order in which they are to be tried.
    QStringList desktopFileIds;
};

// Each row ties one identifier to what is found on this system. The last row reuses an ignored
// identifier: pavucontrol becomes com.apple.systempreferences, which app() then rejects, so an
// open sound panel is not taken for a call.
const QList<LinuxApplication>& linuxApplications()
{
    static const QList<LinuxApplication> table {
        {QStringLiteral("us.zoom.xos"), {QStringLiteral("zoom")},
            {QStringLiteral("Zoom"), QStringLiteral("us.zoom.Zoom")}},
        {QStringLiteral("com.microsoft.teams"), {QStringLiteral("teams"), QStringLiteral("teams-for-linux")},
            {QStringLiteral("teams"), QStringLiteral("teams-for-linux")}},
        {QStringLiteral("Cisco-Systems.Spark"), {QStringLiteral("CiscoCollabHost"), QStringLiteral("webex")},
            {QStringLiteral("webex")}},
        {QStringLiteral("com.tinyspeck.slackmacgap"), {QStringLiteral("slack")},
            {QStringLiteral("slack"), QStringLiteral("com.slack.Slack")}},
        {QStringLiteral("com.hnc.Discord"), {QStringLiteral("Discord"), QStringLiteral("discord")},
            {QStringLiteral("discord"), QStringLiteral("com.discordapp.Discord")}},
        {QStringLiteral("com.skype.skype"), {QStringLiteral("skypeforlinux")},
            {QStringLiteral("skypeforlinux"), QStringLiteral("com.skype.Client")}},
        {QStringLiteral("com.tdesktop.Telegram"), {QStringLiteral("telegram-desktop"), QStringLiteral("Telegram")},
            {QStringLiteral("org.telegram.desktop"), QStringLiteral("telegram-desktop")}},
        {QStringLiteral("com.google.Chrome"), {QStringLiteral("chrome"), QStringLiteral("google-chrome")},
            {QStringLiteral("google-chrome"), QStringLiteral("com.google.Chrome")}},
        {QStringLiteral("com.brave.Browser"), {QStringLiteral("brave")},
            {QStringLiteral("brave-browser"), QStringLiteral("com.brave.Browser")}},
        {QStringLiteral("com.microsoft.edgemac"), {QStringLiteral("msedge")},
            {QStringLiteral("microsoft-edge"), QStringLiteral("com.microsoft.Edge")}},
        {QStringLiteral("org.mozilla.firefox"), {QStringLiteral("firefox-esr"), QStringLiteral("firefox")},
            {QStringLiteral("firefox-esr"), QStringLiteral("firefox"), QStringLiteral("org.mozilla.firefox")}},
        {QStringLiteral("com.vivaldi.Vivaldi"), {QStringLiteral("vivaldi-bin")},
            {QStringLiteral("vivaldi-stable"), QStringLiteral("com.vivaldi.Vivaldi")}},
        {QStringLiteral("com.operasoftware.Opera"), {QStringLiteral("opera")},
            {QStringLiteral("opera"), QStringLiteral("com.opera.Opera")}},
        // The desktop's own sound panels.
        {QStringLiteral("com.apple.systempreferences"),
            {QStringLiteral("pavucontrol"), QStringLiteral("gnome-control-center")}, {}},
    };
    return table;
}

// The pointer leads into the static table, so it stays valid and must not be deleted. It is null
// for an identifier without a row, such as com.apple.Safari.
const LinuxApplication* linuxApplicationByIdentifier(const QString& identifier)
{
    const auto& table = linuxApplications();
    const auto found = std::find_if(table.begin(), table.end(),
        [&identifier](const LinuxApplication& application) { return application.identifier == identifier; });
    return found == table.end() ? nullptr : &*found;
}

} // namespace

// Takes the first row that lists the executable: zoom gives us.zoom.xos. An unlisted name comes
// back unchanged, so its identifier is the executable name itself and an empty name stays empty.
QString MeetingAppCatalog::identifier(const QString& executable)
{
    for (const LinuxApplication& application : linuxApplications()) {
        if (application.executables.contains(executable)) {
            return application.identifier;
        }
    }
    return executable;
}

std::optional<MeetingApp> MeetingAppCatalog::app(const QString& bundleIdentifier, const QString& name)
{
    // Tested before all else, so that an ignored process cannot reach the fallback at the end,
    // which accepts any identifier.
    if (ignored().contains(bundleIdentifier)) {
        return std::nullopt;
    }
    if (const auto call = callApps().constFind(bundleIdentifier); call != callApps().cend()) {
        return MeetingApp {bundleIdentifier, *call, MeetingApp::Kind::call};
    }
    // The exact match must come before the prefix search. By prefix alone,
    // com.google.Chrome.canary would match only the shorter com.google.Chrome and be given the
    // wrong name.
    if (const auto browser = browsers().constFind(bundleIdentifier); browser != browsers().cend()) {
        return MeetingApp {bundleIdentifier, *browser, MeetingApp::Kind::browser};
    }
    // A browser's helper process extends the browser's identifier; the longest match wins.
    QString longest;
    // A hash has no fixed order, so every key is tried and the longest kept. For
    // com.google.Chrome.canary.helper both the 17-character and the 24-character key fit, and the
    // latter wins. The added dot keeps an identifier that merely begins with the same letters from
    // matching.
    for (auto browser = browsers().cbegin(); browser != browsers().cend(); ++browser) {
        if (browser.key().size() > longest.size() && bundleIdentifier.startsWith(browser.key() + u'.')) {
            longest = browser.key();
        }
    }
    // The helper takes on the browser's own identifier, so streams from several helpers compare
    // equal and can be merged into one app.
    if (!longest.isEmpty()) {
        return MeetingApp {longest, browsers().value(longest), MeetingApp::Kind::browser};
    }
    // The name passed in matters only here; listed apps take theirs from the tables. Without one,
    // the identifier is shown.
    return MeetingApp {bundleIdentifier, name.isEmpty() ? bundleIdentifier : name, MeetingApp::Kind::other};
}

// Gives none for an empty list, and also when there are only other apps and these are not wanted.
std::optional<MeetingApp> MeetingAppCatalog::primary(const QList<MeetingApp>& apps, bool includeOtherApps)
{
    std::optional<MeetingApp> chosen;
    for (const MeetingApp& app : apps) {
        if (app.kind == MeetingApp::Kind::other && !includeOtherApps) {
            continue;
        }
        // The strict comparison keeps the earlier app on a tie: kinds 1, 2, 2 choose the second
        // entry. The result therefore depends on the order of the list.
        if (!chosen || app.kind > chosen->kind) {
            chosen = app;
        }
    }
    return chosen;
}

QStringList MeetingAppCatalog::desktopFileIds(const MeetingApp& app)
{
    QStringList ids;
    if (const LinuxApplication* application = linuxApplicationByIdentifier(app.bundleIdentifier)) {
        ids = application->desktopFileIds;
    }
    // The identifier is itself tried as a desktop-file id, after the listed ones. Zoom gives Zoom,
    // us.zoom.Zoom and us.zoom.xos, while com.google.Chrome is already in its row and is not
    // repeated. An app without a row gets its identifier alone.
    if (!ids.contains(app.bundleIdentifier)) {
        ids.append(app.bundleIdentifier);
    }
    return ids;
}

} // namespace larkspire
