#pragma once

// What the settings window shows and how it changes: the selected section,
// the sub-pages open over it, the back and forward history, the search text
// and whether the search chose the section. Every change of section goes
// through applySelection(); its origin decides what is kept: a user choice
// (sidebar, deep link, opening a sub-page) enters the history and is stored
// under "settings.root.selection", a history step is stored only, a search
// match neither, so clearing the search returns to the section chosen before.
//
// Deep links reach it through the shared SettingsDeepLinkState: appear()
// takes a parked target in the same locked step that marks the window ready;
// a target that arrives while ready is applied at once. Main thread only.

#include "App/Settings/SettingsDeepLinkTarget.h"
#include "App/Settings/SettingsPlace.h"
#include "App/Settings/SettingsSearch.h"
#include "App/Settings/SettingsSelectionHistory.h"

#include <QObject>

namespace larkspire {

class SettingsDeepLinkState;
class UserDefaults;

class SettingsNavigation : public QObject {
    Q_OBJECT
public:
    enum class Origin { user, history, search };

    static constexpr const char* selectionKey = "settings.root.selection";

    SettingsNavigation(UserDefaults& defaults, const SettingsSearch& search, SettingsDeepLinkState& deepLinks,
        QObject* parent = nullptr);

    SettingsSection selectedSection() const { return selectedSection_; }
    const SettingsSelectionHistory& history() const { return history_; }
    const QList<SettingsSubPage>& navigationPath() const { return navigationPath_; }
    const QString& searchText() const { return searchText_; }
    bool isShowingSearchSelection() const { return isShowingSearchSelection_; }
    bool hasAppeared() const { return hasAppeared_; }

    QList<SettingsSection> filteredSections() const { return search_.filteredSections(searchText_); }
    // The section whose page shows: the selected one while the search lists
    // it, else the first listed, else General.
    SettingsSection resolvedSelection() const;
    // The sub-page on top, if any.
    std::optional<SettingsSubPage> shownSubPage() const;

    void applySelection(SettingsSection section, Origin origin);
    // Shows `page` alone over its section, which becomes a user choice.
    void openSubPage(SettingsSubPage page);
    // Stacks `page` over what shows, as a row of a page does.
    void pushSubPage(SettingsSubPage page);
    bool canNavigateBack() const { return !navigationPath_.isEmpty() || history_.canStepBack(); }
    bool canNavigateForward() const { return navigationPath_.isEmpty() && history_.canStepForward(); }
    void navigateBack();
    void navigateForward();
    // The field's new text; the selection follows it.
    void setSearchText(const QString& text);

    // A deep link: applied while the window is on screen, parked for appear()
    // while a show is under way, else dropped.
    void receiveDeepLink(const SettingsDeepLinkTarget& target);
    void appear();
    void disappear();

Q_SIGNALS:
    void changed();

private:
    void applyDeepLink(const SettingsDeepLinkTarget& target);
    void revealSectionIfNeeded(SettingsSection section);
    void syncSelectionWithSearch();
    void setNavigationPath(QList<SettingsSubPage> path);
    void storeSelection();

    UserDefaults& defaults_;
    const SettingsSearch& search_;
    SettingsDeepLinkState& deepLinks_;
    SettingsSection selectedSection_;
    SettingsSelectionHistory history_;
    QList<SettingsSubPage> navigationPath_;
    QString searchText_;
    bool isShowingSearchSelection_ = false;
    bool hasAppeared_ = false;
};

} // namespace larkspire
