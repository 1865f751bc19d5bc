#pragma once

// The settings window's face for its root view: the sidebar's groups and
// rows, the search text, the titles of what shows, the page to show with
// what it is created with, the toolbar's Back, Forward and Reset, the reset
// waiting for confirmation and the caption line that reports a failed reset.
// Its texts follow the in-app language. The navigation, the search, the page
// routing and the reset are its parts; it only puts them into properties.
// Main thread only.

#include "App/Settings/SettingsNavigation.h"
#include "App/Settings/SettingsPageRouting.h"
#include "App/Settings/SettingsReset.h"
#include "App/Settings/SettingsSearch.h"
#include "Foundation/Subscription.h"

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class NotificationCenter;
class SettingsDeepLinkState;
class SettingsPermissionController;
class SettingsViewModel;

class SettingsRootViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(QString localeName READ localeName NOTIFY changed)
    Q_PROPERTY(QVariantList sidebarGroups READ sidebarGroups NOTIFY changed)
    Q_PROPERTY(QString selectedSection READ selectedSection NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(QString searchPrompt READ searchPrompt NOTIFY changed)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY changed)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY changed)
    Q_PROPERTY(QString currentSubtitle READ currentSubtitle NOTIFY changed)
    Q_PROPERTY(QString shownSubPage READ shownSubPage NOTIFY changed)
    // "section.<raw value>" or "subPage.<raw value>": changes when another page shows.
    Q_PROPERTY(QString pageKey READ pageKey NOTIFY changed)
    Q_PROPERTY(QUrl pageUrl READ pageUrl NOTIFY changed)
    Q_PROPERTY(QVariantMap pageProperties READ pageProperties NOTIFY changed)
    Q_PROPERTY(bool canNavigateBack READ canNavigateBack NOTIFY changed)
    Q_PROPERTY(bool canNavigateForward READ canNavigateForward NOTIFY changed)
    Q_PROPERTY(QString backTitle READ backTitle NOTIFY changed)
    // The desktop's Back and Forward keys, and Ctrl+[ and Ctrl+].
    Q_PROPERTY(QVariantList backShortcuts READ backShortcuts CONSTANT)
    Q_PROPERTY(QVariantList forwardShortcuts READ forwardShortcuts CONSTANT)
    Q_PROPERTY(QString forwardTitle READ forwardTitle NOTIFY changed)
    // "section", "subPage" or empty: which Reset button the toolbar shows.
    Q_PROPERTY(QString resetItem READ resetItem NOTIFY changed)
    Q_PROPERTY(QString resetTitle READ resetTitle NOTIFY changed)
    Q_PROPERTY(QString resetHelp READ resetHelp NOTIFY changed)
    // The id of the reset waiting for confirmation ("section.wifi", "subPage.camera"); empty while none.
    Q_PROPERTY(QString pendingReset READ pendingReset NOTIFY changed)
    Q_PROPERTY(QString resetCaption READ resetCaption NOTIFY changed)
    Q_PROPERTY(bool isUpdateAvailable READ isUpdateAvailable WRITE setUpdateAvailable NOTIFY changed)
public:
    struct Dependencies {
        SettingsViewModel& settings;
        SettingsDeepLinkState& deepLinks;
        NotificationCenter& notifications;
        SettingsPermissionController& permissions;
        SettingsPageRouting routing;
        // Writes the settings now; false when they could not be written.
        std::function<bool()> saveWrites;
    };

    explicit SettingsRootViewModel(Dependencies dependencies, QObject* parent = nullptr);

    QString localeName() const;
    QVariantList sidebarGroups() const;
    QString selectedSection() const { return rawValue(navigation_.selectedSection()); }
    QString searchText() const { return navigation_.searchText(); }
    void setSearchText(const QString& text) { navigation_.setSearchText(text); }
    QString searchPrompt() const;
    bool hasResults() const { return !navigation_.filteredSections().isEmpty(); }
    QString currentTitle() const;
    QString currentSubtitle() const;
    QString shownSubPage() const;
    QString pageKey() const;
    QUrl pageUrl() const { return currentPage().url; }
    QVariantMap pageProperties() const { return currentPage().properties; }
    bool canNavigateBack() const { return navigation_.canNavigateBack(); }
    bool canNavigateForward() const { return navigation_.canNavigateForward(); }
    QString backTitle() const;
    static QVariantList backShortcuts();
    static QVariantList forwardShortcuts();
    QString forwardTitle() const;
    QString resetItem() const;
    QString resetTitle() const;
    QString resetHelp() const;
    QString pendingReset() const { return pendingReset_; }
    QString resetCaption() const { return resetCaption_; }
    bool isUpdateAvailable() const { return isUpdateAvailable_; }
    void setUpdateAvailable(bool available);

    SettingsNavigation& navigation() { return navigation_; }

    // A click on a sidebar row.
    Q_INVOKABLE void selectSection(const QString& section);
    // A row of a page that opens a sub-page over it.
    Q_INVOKABLE void pushSubPage(const QString& subPage);
    Q_INVOKABLE void navigateBack() { navigation_.navigateBack(); }
    Q_INVOKABLE void navigateForward() { navigation_.navigateForward(); }
    // The toolbar's Reset: only asks for confirmation.
    Q_INVOKABLE void requestReset();
    Q_INVOKABLE void confirmReset();
    Q_INVOKABLE void cancelReset();
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear() { navigation_.disappear(); }
    Q_INVOKABLE QString text(const QString& key, const QString& fallback) const;

Q_SIGNALS:
    void changed();

private:
    SettingsPageContent currentPage() const;
    void observeDeepLinks();
    void setResetCaption(const QString& caption);

    SettingsViewModel& settings_;
    NotificationCenter& notifications_;
    SettingsPermissionController& permissions_;
    SettingsPageRouting routing_;
    SettingsSearch search_;
    SettingsNavigation navigation_;
    SettingsReset reset_;
    QString pendingReset_;
    QString resetCaption_;
    bool isUpdateAvailable_ = false;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
