#pragma once

// What the Smart settings page binds to: the Smart switches (Smart Mode only
// after the privacy disclosure was confirmed, each feature switch reading on
// only while Smart Mode is on), the clipboard feature's history switch,
// retention and exclusion list, the Smart service's state as the clipboard
// coordinator last published it, the most recent history items, each of
// which can be copied back, and the app server's API host. Main thread only.

#include "Core/Data/ClipboardHistoryRecord.h"
#include "Foundation/Subscription.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>

namespace larkspire {

class ClipboardCaptureSettings;
class LocalDataStore;
class NotificationCenter;
class Pasteboard;
class SmartClipboardCoordinator;
class SmartSettingsStore;

class SmartSettingsPageModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Smart feature")
    Q_PROPERTY(bool isSmartModeEnabled READ isSmartModeEnabled NOTIFY changed)
    Q_PROPERTY(bool isShowingDisclosure READ isShowingDisclosure NOTIFY disclosureChanged)
    Q_PROPERTY(bool clipboardFeatureOn READ clipboardFeatureOn NOTIFY changed)
    Q_PROPERTY(bool filesFeatureOn READ filesFeatureOn NOTIFY changed)
    Q_PROPERTY(bool inboxFeatureOn READ inboxFeatureOn NOTIFY changed)
    Q_PROPERTY(bool priorityFeatureOn READ priorityFeatureOn NOTIFY changed)
    Q_PROPERTY(QString providerState READ providerState NOTIFY providerStateChanged)
    Q_PROPERTY(
        bool isClipboardHistoryEnabled READ isClipboardHistoryEnabled WRITE setClipboardHistoryEnabled NOTIFY changed)
    Q_PROPERTY(int clipboardRetentionLimit READ clipboardRetentionLimit WRITE setClipboardRetentionLimit NOTIFY changed)
    Q_PROPERTY(QStringList excludedApps READ excludedApps NOTIFY changed)
    Q_PROPERTY(QString newExcludedApp READ newExcludedApp WRITE setNewExcludedApp NOTIFY newExcludedAppChanged)
    Q_PROPERTY(bool canAddExclusion READ canAddExclusion NOTIFY newExcludedAppChanged)
    Q_PROPERTY(bool hasHistoryStore READ hasHistoryStore CONSTANT)
    Q_PROPERTY(QVariantList history READ history NOTIFY historyChanged)
    Q_PROPERTY(QString historyMessage READ historyMessage NOTIFY historyChanged)
    Q_PROPERTY(QString apiHost READ apiHost NOTIFY changed)
    Q_PROPERTY(QString newAPIHost READ newAPIHost WRITE setNewAPIHost NOTIFY apiHostFieldChanged)
    Q_PROPERTY(bool isAPIHostRejected READ isAPIHostRejected NOTIFY apiHostFieldChanged)
public:
    static constexpr int shownHistoryItems = 8;
    static constexpr int minimumRetention = 1;
    static constexpr int maximumRetention = 500;

    struct Dependencies {
        SmartSettingsStore& settings;
        ClipboardCaptureSettings& clipboard;
        // None while no coordinator runs: the state reads "available".
        SmartClipboardCoordinator* coordinator = nullptr;
        // None when the local database did not open.
        LocalDataStore* historyStore = nullptr;
        Pasteboard& pasteboard;
        NotificationCenter& notifications;
    };

    explicit SmartSettingsPageModel(Dependencies dependencies, QObject* parent = nullptr);

    bool isSmartModeEnabled() const;
    bool isShowingDisclosure() const { return isShowingDisclosure_; }
    bool clipboardFeatureOn() const;
    bool filesFeatureOn() const;
    bool inboxFeatureOn() const;
    bool priorityFeatureOn() const;
    QString providerState() const;
    bool isClipboardHistoryEnabled() const;
    void setClipboardHistoryEnabled(bool isEnabled);
    int clipboardRetentionLimit() const;
    void setClipboardRetentionLimit(int limit);
    QStringList excludedApps() const;
    QString newExcludedApp() const { return newExcludedApp_; }
    void setNewExcludedApp(const QString& text);
    bool canAddExclusion() const { return !newExcludedApp_.trimmed().isEmpty(); }
    bool hasHistoryStore() const { return dependencies_.historyStore != nullptr; }
    // Each item: "title", "pinned", "canCopy".
    QVariantList history() const;
    QString historyMessage() const { return historyMessage_; }
    QString apiHost() const;
    QString newAPIHost() const { return newAPIHost_; }
    void setNewAPIHost(const QString& text);
    bool isAPIHostRejected() const { return isAPIHostRejected_; }

    // Off at once; on only through the disclosure.
    Q_INVOKABLE void setSmartMode(bool isOn);
    Q_INVOKABLE void confirmDisclosure();
    Q_INVOKABLE void cancelDisclosure();
    // "clipboard", "files", "inbox" or "priority".
    Q_INVOKABLE void setFeature(const QString& feature, bool isOn);
    Q_INVOKABLE void loadHistory();
    Q_INVOKABLE void copy(int index);
    // True when the text was added (the field is emptied).
    Q_INVOKABLE bool addExclusion();
    Q_INVOKABLE void removeExclusion(const QString& identifier);
    Q_INVOKABLE void openHistoryInNotch();
    // Stores the typed host, trimmed, when it forms the Smart endpoint's address
    // (empty: nothing is judged remotely); otherwise stores nothing, keeps the
    // text and says it was rejected. True when it was stored.
    Q_INVOKABLE bool saveAPIHost();
    // Forgets the history list, the typed exclusion and host, the "Copied." line and the disclosure.
    void resetViewState();

    // The title a history item shows.
    static QString title(const ClipboardHistoryRecord& record);

Q_SIGNALS:
    void changed();
    void disclosureChanged();
    void providerStateChanged();
    void newExcludedAppChanged();
    void historyChanged();
    void apiHostFieldChanged();

private:
    void setShowingDisclosure(bool isShowing);
    void showStoredAPIHost();

    Dependencies dependencies_;
    bool isShowingDisclosure_ = false;
    QString newExcludedApp_;
    QList<ClipboardHistoryRecord> history_;
    QString historyMessage_;
    QString newAPIHost_;
    bool isAPIHostRejected_ = false;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
