/*
 * Holds the settings window's selection, sub-page path, search text and history, and keeps them in
 * step. Sidebar choices, deep links, history steps and search matches go through applySelection(),
 * which first empties the sub-page path, so a caller that wants a sub-page open sets the path
 * afterwards. New search text runs through syncSelectionWithSearch(), which may move the selection
 * for as long as the query lasts. appear() applies a waiting link or reloads the stored selection,
 * and disappear() prepares the next appearance. One action can emit changed() several times.
 */
#include "App/Settings/SettingsNavigation.h"

#include "App/Settings/SettingsDeepLinkState.h"
#include "App/Settings/SettingsSectionCatalog.h"
#include "Platform/UserDefaults.h"

#include <algorithm>

namespace larkspire {

namespace {

QString selectionKeyText()
{
    return QString::fromLatin1(SettingsNavigation::selectionKey);
}

} // namespace

// history_ is built from selectedSection_, so the header must keep selectedSection_ declared
// first: members are initialised in declaration order.
SettingsNavigation::SettingsNavigation(
    UserDefaults& defaults, const SettingsSearch& search, SettingsDeepLinkState& deepLinks, QObject* parent)
    : QObject(parent),
      defaults_(defaults),
      search_(search),
      deepLinks_(deepLinks),
      selectedSection_(SettingsSectionCatalog::initialSelection(defaults.value(selectionKeyText()))),
      history_(selectedSection_)
{
}

SettingsSection SettingsNavigation::resolvedSelection() const
{
    const QList<SettingsSection> listed = filteredSections();
    if (listed.contains(selectedSection_)) {
        return selectedSection_;
    }
    return listed.isEmpty() ? SettingsSection::general : listed.front();
}

std::optional<SettingsSubPage> SettingsNavigation::shownSubPage() const
{
    if (navigationPath_.isEmpty()) {
        return std::nullopt;
    }
    return navigationPath_.back();
}

void SettingsNavigation::applySelection(SettingsSection section, Origin origin)
{
    // Emptied before the early returns below, so choosing the section that already shows still
    // closes its sub-pages.
    setNavigationPath({});
    switch (origin) {
    case Origin::user:
        // Only a true repeat is skipped. If the search moved the selection to this section, the
        // flag is still set, so the click falls through, is recorded and stored, and the section
        // stays after the search is cleared.
        if (selectedSection_ == section && !isShowingSearchSelection_ && history_.current() == section) {
            return;
        }
        history_.record(section);
        break;
    case Origin::history:
        if (selectedSection_ == section && !isShowingSearchSelection_) {
            return;
        }
        break;
    case Origin::search:
        if (selectedSection_ == section && isShowingSearchSelection_) {
            return;
        }
        // Returns without touching the history or the stored value. With A chosen and a search
        // that moves to B, history_.current() is still A, and that is what clearing the search
        // applies.
        selectedSection_ = section;
        isShowingSearchSelection_ = true;
        Q_EMIT changed();
        return;
    }
    selectedSection_ = section;
    isShowingSearchSelection_ = false;
    storeSelection();
    Q_EMIT changed();
}

void SettingsNavigation::openSubPage(SettingsSubPage page)
{
    // The selection empties the path first; the page goes on afterwards.
    applySelection(SettingsSectionCatalog::subPageDescriptor(page).owningSection, Origin::user);
    setNavigationPath({page});
}

void SettingsNavigation::pushSubPage(SettingsSubPage page)
{
    QList<SettingsSubPage> path = navigationPath_;
    path.append(page);
    setNavigationPath(std::move(path));
}

void SettingsNavigation::navigateBack()
{
    if (!navigationPath_.isEmpty()) {
        QList<SettingsSubPage> path = navigationPath_;
        path.removeLast();
        setNavigationPath(std::move(path));
        return;
    }
    if (const std::optional<SettingsSection> target = history_.stepBack()) {
        revealSectionIfNeeded(*target);
        applySelection(*target, Origin::history);
        // applySelection() returns without a signal when the section is already selected, yet the
        // step can change what canNavigateBack() and canNavigateForward() answer.
        Q_EMIT changed();
    }
}

void SettingsNavigation::navigateForward()
{
    if (!navigationPath_.isEmpty()) {
        return;
    }
    if (const std::optional<SettingsSection> target = history_.stepForward()) {
        revealSectionIfNeeded(*target);
        applySelection(*target, Origin::history);
        Q_EMIT changed();
    }
}

void SettingsNavigation::revealSectionIfNeeded(SettingsSection section)
{
    // Clearing the text can itself move the selection through syncSelectionWithSearch(), so
    // callers reveal first and select afterwards.
    if (!SettingsSearch::trimmedQuery(searchText_).isEmpty() && !filteredSections().contains(section)) {
        setSearchText(QString());
    }
}

void SettingsNavigation::setSearchText(const QString& text)
{
    if (text == searchText_) {
        return;
    }
    searchText_ = text;
    syncSelectionWithSearch();
    Q_EMIT changed();
}

void SettingsNavigation::syncSelectionWithSearch()
{
    const QString query = SettingsSearch::trimmedQuery(searchText_);
    if (query.isEmpty()) {
        if (isShowingSearchSelection_) {
            applySelection(history_.current(), Origin::history);
        }
        return;
    }
    const QList<SettingsSection> listed = filteredSections();
    // A query without matches leaves selection and path as they are; resolvedSelection() then
    // answers General.
    if (listed.isEmpty()) {
        return;
    }
    // A matching sub-page comes first, even when the selected section is listed too.
    if (const std::optional<SettingsSubPage> page = search_.bestMatchingSubPage(query)) {
        applySelection(SettingsSectionCatalog::subPageDescriptor(*page).owningSection, Origin::search);
        setNavigationPath({*page});
    } else if (listed.contains(selectedSection_)) {
        // The selected section still matches, so it stays and only the sub-pages over it close.
        setNavigationPath({});
    } else {
        applySelection(listed.front(), Origin::search);
    }
}

void SettingsNavigation::receiveDeepLink(const SettingsDeepLinkTarget& target)
{
    if (deepLinks_.isReady()) {
        applyDeepLink(target);
    } else {
        deepLinks_.parkTargetForShow(target);
    }
}

void SettingsNavigation::applyDeepLink(const SettingsDeepLinkTarget& target)
{
    // A search that hides the linked place is cleared, so the place shows.
    if (target.kind == SettingsDeepLinkTarget::Kind::subPage) {
        if (const std::optional<SettingsSubPage> page = fromRawValue<SettingsSubPage>(target.rawValue)) {
            revealSectionIfNeeded(SettingsSectionCatalog::subPageDescriptor(*page).owningSection);
            openSubPage(*page);
        }
    } else if (const std::optional<SettingsSection> section = fromRawValue<SettingsSection>(target.rawValue)) {
        revealSectionIfNeeded(*section);
        applySelection(*section, Origin::user);
    }
}

void SettingsNavigation::appear()
{
    // The take runs even when nothing is parked, because it also marks the window ready. A parked
    // link is applied over the kept selection and history; only an appearance without one starts
    // afresh.
    if (const std::optional<SettingsDeepLinkTarget> target = deepLinks_.takePendingTargetAndBecomeReady()) {
        applyDeepLink(*target);
    } else if (!hasAppeared_) {
        // A fresh start from the stored selection; the search text stays, and
        // the selection follows it again so the sidebar and the page agree.
        selectedSection_ = SettingsSectionCatalog::initialSelection(defaults_.value(selectionKeyText()));
        history_ = SettingsSelectionHistory(selectedSection_);
        navigationPath_.clear();
        isShowingSearchSelection_ = false;
        syncSelectionWithSearch();
    }
    hasAppeared_ = true;
    Q_EMIT changed();
}

void SettingsNavigation::disappear()
{
    // Lets the next appear() reload the stored selection; a repeated appear() without this keeps
    // what shows.
    hasAppeared_ = false;
    deepLinks_.setReady(false);
}

void SettingsNavigation::setNavigationPath(QList<SettingsSubPage> path)
{
    // Element by element: Qt's own comparison of an empty list with one that
    // never held data hands memcmp a null pointer.
    if (std::ranges::equal(path, navigationPath_)) {
        return;
    }
    navigationPath_ = std::move(path);
    Q_EMIT changed();
}

void SettingsNavigation::storeSelection()
{
    defaults_.setValue(selectionKeyText(), rawValue(selectedSection_));
}

} // namespace larkspire
