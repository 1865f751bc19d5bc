/*
 * Turns the texts of a banner into an application name, a title, a desktop-file id and an icon.
 * identity() is the full path: it takes the name through parseAppName(), prefers an installed
 * desktop entry, and otherwise passes the name, and sometimes the title, to resolveAppInfo(). That
 * method searches the running applications, then the alias table, then the installed ids, and
 * installedInfo() builds the results it finds. The resolver keeps only references to its two
 * sources, so both must outlive it, and each call asks them anew.
 */
#include "BannerApplicationResolver.h"

#include <QHash>

namespace larkspire {

namespace {

// Keys must be lower case, because resolveAppInfo() lowers the name before looking it up. Values
// are tried as desktop-file ids, so an alias helps only where an entry with that id is installed.
const QHash<QString, QString>& knownAppAliases()
{
    static const QHash<QString, QString> aliases {
        {QStringLiteral("telegram"), QStringLiteral("ru.keepcoder.Telegram")},
        {QStringLiteral("slack"), QStringLiteral("com.tinyspeck.slackmacgap")},
        {QStringLiteral("chrome"), QStringLiteral("com.google.Chrome")},
        {QStringLiteral("google chrome"), QStringLiteral("com.google.Chrome")},
        {QStringLiteral("safari"), QStringLiteral("com.apple.Safari")},
        {QStringLiteral("mail"), QStringLiteral("com.apple.mail")},
        {QStringLiteral("messages"), QStringLiteral("com.apple.MobileSMS")},
        {QStringLiteral("calendar"), QStringLiteral("com.apple.iCal")},
        {QStringLiteral("reminders"), QStringLiteral("com.apple.reminders")},
        {QStringLiteral("notes"), QStringLiteral("com.apple.Notes")},
        {QStringLiteral("music"), QStringLiteral("com.apple.Music")},
        {QStringLiteral("podcasts"), QStringLiteral("com.apple.podcasts")},
        {QStringLiteral("system settings"), QStringLiteral("com.apple.systempreferences")},
        {QStringLiteral("settings"), QStringLiteral("com.apple.systempreferences")},
        {QStringLiteral("script editor"), QStringLiteral("com.apple.ScriptEditor2")},
        {QStringLiteral("terminal"), QStringLiteral("com.apple.Terminal")},
        {QStringLiteral("whatsapp"), QStringLiteral("net.whatsapp.WhatsApp")},
        {QStringLiteral("discord"), QStringLiteral("com.hnc.Discord")},
        {QStringLiteral("notion"), QStringLiteral("notion.id")},
        {QStringLiteral("zoom"), QStringLiteral("us.zoom.xos")},
        {QStringLiteral("xcode"), QStringLiteral("com.apple.dt.Xcode")},
        {QStringLiteral("finder"), QStringLiteral("com.apple.finder")},
        {QStringLiteral("app store"), QStringLiteral("com.apple.AppStore")},
    };
    return aliases;
}

// A banner from one of these hosts is usually a script's, so identity() looks for an application
// in its title before settling for the host itself.
bool isScriptingHost(const QString& name)
{
    for (const char* host : {"script editor", "osascript", "terminal"}) {
        if (QString::localeAwareCompare(name.toLower(), QString::fromLatin1(host)) == 0) {
            return true;
        }
    }
    return false;
}

bool sameNameIgnoringCase(const QString& a, const QString& b)
{
    return QString::localeAwareCompare(a.toLower(), b.toLower()) == 0;
}

} // namespace

BannerApplicationResolver::BannerApplicationResolver(
    const InstalledApplications& installed, const RunningApplications& running)
    : installed_(installed), running_(running)
{
}

// The separator is a comma followed by a space: "Slack, general" gives "Slack", while "a,b" stays
// whole. A description that is empty or starts with the separator gives the title, which may
// itself be empty.
QString BannerApplicationResolver::parseAppName(const QString& description, const QString& title)
{
    if (!description.isEmpty()) {
        const QString first = description.section(QStringLiteral(", "), 0, 0).trimmed();
        if (!first.isEmpty()) {
            return first;
        }
    }
    return title;
}

BannerApplicationInfo BannerApplicationResolver::installedInfo(const QString& desktopFileId) const
{
    const std::optional<InstalledApplication> application = installed_.find(desktopFileId);
    if (!application) {
        return {};
    }
    // An empty icon name becomes an absent one, so callers can test `icon` alone to learn whether
    // there is something to draw.
    return {application->id,
        application->iconName.isEmpty() ? std::nullopt : std::optional<QString>(application->iconName)};
}

std::optional<InstalledApplication> BannerApplicationResolver::entryOf(const RunningApplication& application) const
{
    // The first candidate with an installed entry wins. The lower-case form lets a program that
    // calls itself "Firefox" match an entry filed as "firefox"; empty candidates are not looked
    // up.
    for (const QString& id : {application.instance, application.name, application.name.toLower()}) {
        if (std::optional<InstalledApplication> entry = id.isEmpty() ? std::nullopt : installed_.find(id)) {
            return entry;
        }
    }
    return std::nullopt;
}

// Tries the sources in a fixed order and returns an empty info for a blank name. A result may
// carry an id without an icon, and identity() treats that as a weaker answer.
BannerApplicationInfo BannerApplicationResolver::resolveAppInfo(const QString& name) const
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    const QList<RunningApplication> running = running_.list();
    for (const RunningApplication& application : running) {
        if (sameNameIgnoringCase(application.name, trimmed)) {
            const std::optional<InstalledApplication> entry = entryOf(application);
            // A running application with this name ends the search even when it has no desktop
            // entry; the alias table is then not consulted and the result is empty.
            return entry ? installedInfo(entry->id) : BannerApplicationInfo {};
        }
    }
    // The name may itself be a desktop-file id. This is a second pass so that a match by name
    // anywhere in the list comes before a match by id.
    for (const RunningApplication& application : running) {
        const std::optional<InstalledApplication> entry = entryOf(application);
        if (entry && sameNameIgnoringCase(entry->id, trimmed)) {
            return installedInfo(entry->id);
        }
    }
    if (const auto alias = knownAppAliases().constFind(trimmed.toLower()); alias != knownAppAliases().cend()) {
        // An alias whose id is not installed falls through, and the name itself is then tried as
        // an id.
        if (BannerApplicationInfo info = installedInfo(*alias); info.bundleID) {
            return info;
        }
    }
    if (BannerApplicationInfo info = installedInfo(trimmed); info.bundleID) {
        return info;
    }
    // Desktop-file ids are mostly lower case where applications name themselves in capitals.
    return installedInfo(trimmed.toLower());
}

// Each stage returns as soon as it has an answer: the sender's own desktop entry, the title of a
// script host's banner, the parsed name, then the title. After the first stage only a match with
// an icon counts, and an id without one is kept as a last resort.
BannerIdentity BannerApplicationResolver::identity(const QString& description, const QString& title,
    const std::optional<QString>& subtitle, const QString& desktopEntry) const
{
    BannerIdentity identity;
    identity.appName = parseAppName(description, title);
    if (identity.appName.isEmpty()) {
        identity.appName = title;
    }
    identity.title = title;
    identity.subtitle = subtitle;
    // An installed entry settles the sender even when it has no icon, and the texts are not
    // rearranged. Its name fills in only when description and title are both empty.
    if (const std::optional<InstalledApplication> entry
        = desktopEntry.isEmpty() ? std::nullopt : installed_.find(desktopEntry)) {
        if (identity.appName.isEmpty()) {
            identity.appName = entry->name;
        }
        if (identity.title.isEmpty()) {
            identity.title = identity.appName;
        }
        const BannerApplicationInfo info = installedInfo(entry->id);
        identity.bundleIdentifier = info.bundleID;
        identity.appIcon = info.icon;
        return identity;
    }
    if (identity.title.isEmpty() && !identity.appName.isEmpty()) {
        identity.title = identity.appName;
    }
    if (isScriptingHost(identity.appName)) {
        const BannerApplicationInfo named = resolveAppInfo(identity.title);
        // The title moves up to be the application name and the subtitle takes its place: name
        // "osascript", title "Slack", subtitle "Build done" become name "Slack", title "Build
        // done", no subtitle. Without a subtitle the title stays "Slack". If no icon is found, the
        // texts are left as they were.
        if (named.icon) {
            identity.appName = identity.title;
            identity.title = subtitle.value_or(identity.title);
            identity.subtitle.reset();
            identity.bundleIdentifier = named.bundleID;
            identity.appIcon = named.icon;
            return identity;
        }
    }
    const BannerApplicationInfo own = resolveAppInfo(identity.appName);
    if (own.icon) {
        identity.bundleIdentifier = own.bundleID;
        identity.appIcon = own.icon;
        return identity;
    }
    // A title equal to the name would only repeat the lookup that has just failed to give an icon.
    if (!identity.title.isEmpty() && identity.title.compare(identity.appName, Qt::CaseInsensitive) != 0) {
        const BannerApplicationInfo titled = resolveAppInfo(identity.title);
        if (titled.icon) {
            identity.bundleIdentifier = titled.bundleID;
            identity.appIcon = titled.icon;
            return identity;
        }
    }
    // No icon was found anywhere. The id found for the name, if any, is still kept so that the
    // notification can be opened; an id found for the title is dropped.
    identity.bundleIdentifier = own.bundleID;
    return identity;
}

} // namespace larkspire
