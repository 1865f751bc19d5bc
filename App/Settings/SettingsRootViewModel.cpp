/*
 * Computes what the settings window shows from the navigation, search, routing and reset objects
 * it owns, and passes the user's actions on to them. Nearly all values are worked out anew on each
 * read, so one changed() signal is enough to make QML read them again. While the search finds
 * nothing, the title switches to the search title and the subtitle, key and page are empty;
 * otherwise a shown sub-page goes before its section. A reset takes two calls: requestReset()
 * stores an id and confirmReset() carries it out.
 */
#include "App/Settings/SettingsRootViewModel.h"

#include "App/Settings/SettingsDeepLinkState.h"
#include "App/Settings/SettingsPermissionController.h"
#include "App/Settings/SettingsSectionCatalog.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Foundation/NotificationCenter.h"
#include "Shared/Localisation/L10n.h"
#include "Shared/UIKit/SettingsText.h"

#include <QKeySequence>

namespace larkspire {

namespace {

// These prefixes are used both to build ids and to take them apart, so pageKey(), requestReset()
// and confirmReset() must share them.
const QString sectionPrefix = QStringLiteral("section.");
const QString subPagePrefix = QStringLiteral("subPage.");

} // namespace

// Members are initialised in the order the header declares them, and that order matters:
// navigation_ is given search_, and reset_ reads its groups from routing_, because
// dependencies.routing has already been moved from.
SettingsRootViewModel::SettingsRootViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      settings_(dependencies.settings),
      notifications_(dependencies.notifications),
      permissions_(dependencies.permissions),
      routing_(std::move(dependencies.routing)),
      search_([this](const QString& key, const QString& fallback) { return text(key, fallback); }),
      navigation_(dependencies.settings.defaults(), search_, dependencies.deepLinks),
      reset_(dependencies.settings, std::move(dependencies.saveWrites), routing_.featureSubPageResetGroups())
{
    connect(&navigation_, &SettingsNavigation::changed, this, &SettingsRootViewModel::changed);
    // Texts are looked up on each read, so a new language needs no more than the signal.
    subscriptions_.add(settings_.application().appLanguage.subscribe(
        this, [this](const LarkspireLanguage&) { Q_EMIT changed(); }, {.dropFirst = true}));
    observeDeepLinks();
}

// Deep links arrive as notifications, one name for sections and one for sub-pages, and both end in
// the navigation's receiveDeepLink().
void SettingsRootViewModel::observeDeepLinks()
{
    // payload is kept as a bare pointer for as long as the subscription lasts, so it must point to
    // a string literal; name is copied into a QString at once.
    const auto observe = [this](const char* name, const char* payload, SettingsDeepLinkTarget::Kind kind) {
        subscriptions_.add(notifications_.observe(
            QString::fromLatin1(name), this, [this, payload, kind](const Notification& notification) {
                const QVariant target = notification.userInfo.value(QString::fromLatin1(payload));
                // Only a real string is accepted. A missing entry gives an invalid QVariant, and a
                // number is ignored rather than converted.
                if (target.typeId() == QMetaType::QString) {
                    navigation_.receiveDeepLink({kind, target.toString()});
                }
            }));
    };
    observe(SettingsDeepLinkTarget::selectSectionNotification, "section", SettingsDeepLinkTarget::Kind::section);
    observe(SettingsDeepLinkTarget::selectSubPageNotification, "subPage", SettingsDeepLinkTarget::Kind::subPage);
}

QString SettingsRootViewModel::text(const QString& key, const QString& fallback) const
{
    return L10n::string(key, SettingsText::localeNamed(localeName()), fallback);
}

QString SettingsRootViewModel::localeName() const
{
    return SettingsText::localeNameFor(settings_.application().appLanguage.value());
}

// Groups follow the catalogue's order, and the rows within a group follow the order of the
// filtered sections.
QVariantList SettingsRootViewModel::sidebarGroups() const
{
    const QList<SettingsSection> listed = navigation_.filteredSections();
    QVariantList groups;
    for (const SettingsSidebarGroup group : SettingsSectionCatalog::sidebarGroups()) {
        QVariantList rows;
        for (const SettingsSection section : listed) {
            const SettingsSectionDescriptor& descriptor = SettingsSectionCatalog::sectionDescriptor(section);
            if (descriptor.sidebarGroup != group) {
                continue;
            }
            // A row shows one icon at most from these two: an image name, when there is one,
            // blanks the system image.
            const bool hasImage = !descriptor.imageName.isEmpty();
            rows.append(QVariantMap {
                {QStringLiteral("section"), rawValue(section)},
                {QStringLiteral("title"), search_.sectionTitle(section)},
                {QStringLiteral("systemImage"), hasImage ? QString() : descriptor.systemImage},
                {QStringLiteral("imageName"), descriptor.imageName},
                {QStringLiteral("tint"), descriptor.tint},
                {QStringLiteral("stroke"), descriptor.stroke},
                {QStringLiteral("showBadge"), section == SettingsSection::general && isUpdateAvailable_},
            });
        }
        // A group whose sections are all filtered out by the search loses its header too.
        if (rows.isEmpty()) {
            continue;
        }
        const SettingsSidebarGroupDescriptor& header = SettingsSectionCatalog::sidebarGroupDescriptor(group);
        groups.append(QVariantMap {{QStringLiteral("id"), rawValue(group)},
            {QStringLiteral("title"), text(header.titleKey, header.fallbackTitle)}, {QStringLiteral("rows"), rows}});
    }
    return groups;
}

QString SettingsRootViewModel::searchPrompt() const
{
    // The key doubles as the fallback text here, unlike for the Back and Reset titles.
    return text(QStringLiteral("settings.search.prompt"), QStringLiteral("settings.search.prompt"));
}

QString SettingsRootViewModel::currentTitle() const
{
    // This check comes first because a selection can still be set while the search lists no
    // sections.
    if (!hasResults()) {
        return text(QStringLiteral("settings.search.title"), QStringLiteral("settings.search.title"));
    }
    if (const std::optional<SettingsSubPage> page = navigation_.shownSubPage()) {
        return search_.subPageTitle(*page);
    }
    return search_.sectionTitle(navigation_.resolvedSelection());
}

QString SettingsRootViewModel::currentSubtitle() const
{
    if (!hasResults()) {
        return {};
    }
    if (const std::optional<SettingsSubPage> page = navigation_.shownSubPage()) {
        return search_.subPageSubtitle(*page);
    }
    return search_.sectionSubtitle(navigation_.resolvedSelection());
}

QString SettingsRootViewModel::shownSubPage() const
{
    const std::optional<SettingsSubPage> page = navigation_.shownSubPage();
    return page ? rawValue(*page) : QString();
}

// Identifies the page by kind and raw string, for example "section.wifi" or "subPage.camera";
// empty when the search has no results.
QString SettingsRootViewModel::pageKey() const
{
    if (!hasResults()) {
        return {};
    }
    if (const std::optional<SettingsSubPage> page = navigation_.shownSubPage()) {
        return subPagePrefix + rawValue(*page);
    }
    return sectionPrefix + rawValue(navigation_.resolvedSelection());
}

// pageUrl() and pageProperties() each call this, so the routing is asked separately for each of
// them and has to give matching answers.
SettingsPageContent SettingsRootViewModel::currentPage() const
{
    if (!hasResults()) {
        return {};
    }
    if (const std::optional<SettingsSubPage> page = navigation_.shownSubPage()) {
        return routing_.subPage(*page, search_.subPageTitle(*page));
    }
    const SettingsSection section = navigation_.resolvedSelection();
    return routing_.sectionPage(section, search_.sectionTitle(section), isUpdateAvailable_);
}

QString SettingsRootViewModel::backTitle() const
{
    return text(QStringLiteral("settings.navigation.back"), QStringLiteral("Back"));
}

namespace {

// Qt may list several bindings for a standard key, such as Alt+Left for Back. They are written as
// portable text, which does not depend on the user's language, and the bracket shortcut is added
// last.
QVariantList shortcuts(QKeySequence::StandardKey key, const char* bracket)
{
    QVariantList sequences;
    for (const QKeySequence& sequence : QKeySequence::keyBindings(key)) {
        sequences.append(sequence.toString(QKeySequence::PortableText));
    }
    sequences.append(QString::fromLatin1(bracket));
    return sequences;
}

} // namespace

QVariantList SettingsRootViewModel::backShortcuts()
{
    return shortcuts(QKeySequence::Back, "Ctrl+[");
}

QVariantList SettingsRootViewModel::forwardShortcuts()
{
    return shortcuts(QKeySequence::Forward, "Ctrl+]");
}

QString SettingsRootViewModel::forwardTitle() const
{
    return text(QStringLiteral("settings.navigation.forward"), QStringLiteral("Forward"));
}

// Decides for the whole reset flow whether there is anything to reset; requestReset() relies on
// the empty string to stop.
QString SettingsRootViewModel::resetItem() const
{
    if (const std::optional<SettingsSubPage> page = navigation_.shownSubPage()) {
        return SettingsReset::offersReset(*page) ? QStringLiteral("subPage") : QString();
    }
    const bool hasGroup
        = SettingsSectionCatalog::sectionDescriptor(navigation_.resolvedSelection()).resetGroup.has_value();
    return hasGroup ? QStringLiteral("section") : QString();
}

QString SettingsRootViewModel::resetTitle() const
{
    return text(QStringLiteral("settings.reset.action"), QStringLiteral("Reset"));
}

QString SettingsRootViewModel::resetHelp() const
{
    // The locale is fetched once because both the lookup and the filling need it. With the title
    // "Wi-Fi", the fallback becomes "Reset Wi-Fi settings to defaults".
    const QLocale locale = SettingsText::localeNamed(localeName());
    const auto filled = [&](const QString& key, const QString& title) {
        return SettingsText::fillPlaceholders(
            L10n::string(key, locale, QStringLiteral("Reset %@ settings to defaults")), {title}, locale);
    };
    if (const std::optional<SettingsSubPage> page = navigation_.shownSubPage()) {
        return filled(QStringLiteral("settings.reset.help.subPage"), search_.subPageTitle(*page));
    }
    return filled(
        QStringLiteral("settings.reset.help.available"), search_.sectionTitle(navigation_.resolvedSelection()));
}

void SettingsRootViewModel::setUpdateAvailable(bool available)
{
    // Setting the same value again emits nothing, which spares QML a needless reading of every
    // property.
    if (available != isUpdateAvailable_) {
        isUpdateAvailable_ = available;
        Q_EMIT changed();
    }
}

void SettingsRootViewModel::selectSection(const QString& section)
{
    // A string that names no section is ignored and the selection stays as it is.
    if (const std::optional<SettingsSection> chosen = fromRawValue<SettingsSection>(section)) {
        navigation_.applySelection(*chosen, SettingsNavigation::Origin::user);
    }
}

void SettingsRootViewModel::pushSubPage(const QString& subPage)
{
    if (const std::optional<SettingsSubPage> page = fromRawValue<SettingsSubPage>(subPage)) {
        navigation_.pushSubPage(*page);
    }
}

void SettingsRootViewModel::requestReset()
{
    const QString item = resetItem();
    if (item.isEmpty()) {
        return;
    }
    // The id is fixed now, so confirming resets the page that was showing at the request, even if
    // the navigation has moved on since.
    pendingReset_ = item == QLatin1String("subPage") ? subPagePrefix + shownSubPage()
                                                     : sectionPrefix + rawValue(navigation_.resolvedSelection());
    Q_EMIT changed();
}

// Takes the stored id apart again and runs the matching reset. With nothing pending neither prefix
// matches, and only the signal is sent.
void SettingsRootViewModel::confirmReset()
{
    // The id is cleared before the reset runs, so anything reading pendingReset() during it sees
    // none, and a second confirmation resets nothing.
    const QString pending = std::exchange(pendingReset_, QString());
    if (pending.startsWith(subPagePrefix)) {
        if (const auto page = fromRawValue<SettingsSubPage>(QStringView(pending).mid(subPagePrefix.size()))) {
            // A successful reset returns an empty line, which also clears the caption of an
            // earlier failure.
            setResetCaption(reset_.resetSubPage(*page));
        }
    } else if (pending.startsWith(sectionPrefix)) {
        // For "section.wifi" this drops the eight characters of the prefix and looks up "wifi".
        if (const auto section = fromRawValue<SettingsSection>(QStringView(pending).mid(sectionPrefix.size()))) {
            setResetCaption(reset_.resetSection(*section));
        }
    }
    // Sent once, after both the pending id and the caption have their new values.
    Q_EMIT changed();
}

// The caption is left alone, so a failure reported earlier stays visible.
void SettingsRootViewModel::cancelReset()
{
    pendingReset_.clear();
    Q_EMIT changed();
}

// Does not signal by itself; the caller has to emit changed() afterwards.
void SettingsRootViewModel::setResetCaption(const QString& caption)
{
    resetCaption_ = caption;
}

void SettingsRootViewModel::appear()
{
    navigation_.appear();
    // Returns before the states are read; they reach the pages through the permission controller's
    // own signals, not through changed().
    permissions_.refresh();
}

} // namespace larkspire
