/*
 * Turns the stored Smart and clipboard settings, the typed form fields and a snapshot of recent
 * clipboard records into the values a settings page shows, and writes the user's changes back.
 * Stored values are read afresh by the getters rather than cached, so a write goes to a setting,
 * and the setting's subscription then emits the signal that makes the page read again. Only the
 * unsaved state lives here: the open disclosure, the two typed fields, the loaded records and
 * their message. Turning Smart Mode on takes two calls, setSmartMode and then confirmDisclosure,
 * while turning it off takes one.
 */
#include "SmartSettingsPageModel.h"

#include "PimDecisionProvider.h"
#include "SmartClipboardCoordinator.h"
#include "SmartSettingsStore.h"

#include "Core/Data/LocalDataStore.h"
#include "Features/Clipboard/ClipboardCaptureSettings.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/Pasteboard.h"

#include <QFileInfo>
#include <QMimeData>
#include <QTimer>

namespace larkspire {

// The dependencies hold references and plain pointers and own nothing, so the settings,
// coordinator, store, pasteboard and notification center must outlive this model.
SmartSettingsPageModel::SmartSettingsPageModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    SmartSettingsStore& smart = dependencies_.settings;
    ClipboardCaptureSettings& clipboard = dependencies_.clipboard;
    // The generic parameter lets one lambda serve settings of different types. The new value is
    // ignored because the page reads it through the getters.
    const auto announce = [this](const auto&) { Q_EMIT changed(); };
    const SubscribeOptions later {.dropFirst = true, .dropDuplicates = false};
    subscriptions_.add(smart.isSmartModeEnabled.subscribe(this, announce, later));
    subscriptions_.add(smart.isSmartClipboardEnabled.subscribe(this, announce, later));
    subscriptions_.add(smart.isSmartFilesEnabled.subscribe(this, announce, later));
    subscriptions_.add(smart.isSmartInboxEnabled.subscribe(this, announce, later));
    subscriptions_.add(smart.isSmartPriorityEnabled.subscribe(this, announce, later));
    subscriptions_.add(clipboard.isClipboardHistoryEnabled.subscribe(this, announce, later));
    subscriptions_.add(clipboard.clipboardRetentionLimit.subscribe(this, announce, later));
    subscriptions_.add(clipboard.excludedClipboardAppBundleIDs.subscribe(this, announce, later));
    // A newly stored host replaces whatever is typed in the field, so the field and apiHost agree
    // before the page is told.
    subscriptions_.add(smart.smartAPIHost.subscribe(this, [this](const QString&) {
        showStoredAPIHost();
        Q_EMIT changed();
    }));
    if (dependencies_.coordinator != nullptr) {
        connect(dependencies_.coordinator, &SmartClipboardCoordinator::providerStateChanged, this,
            &SmartSettingsPageModel::providerStateChanged);
    }
}

bool SmartSettingsPageModel::isSmartModeEnabled() const
{
    return dependencies_.settings.isSmartModeEnabled.value();
}

// The four feature getters combine two stored values. With Smart Mode off and the clipboard switch
// stored as on, this reads false, and it reads true again once Smart Mode returns, because the
// stored switch was left alone.
bool SmartSettingsPageModel::clipboardFeatureOn() const
{
    return isSmartModeEnabled() && dependencies_.settings.isSmartClipboardEnabled.value();
}

bool SmartSettingsPageModel::filesFeatureOn() const
{
    return isSmartModeEnabled() && dependencies_.settings.isSmartFilesEnabled.value();
}

bool SmartSettingsPageModel::inboxFeatureOn() const
{
    return isSmartModeEnabled() && dependencies_.settings.isSmartInboxEnabled.value();
}

bool SmartSettingsPageModel::priorityFeatureOn() const
{
    return isSmartModeEnabled() && dependencies_.settings.isSmartPriorityEnabled.value();
}

QString SmartSettingsPageModel::providerState() const
{
    return dependencies_.coordinator != nullptr ? dependencies_.coordinator->providerStateName()
                                                : rawValue(SmartProviderState::available);
}

bool SmartSettingsPageModel::isClipboardHistoryEnabled() const
{
    return dependencies_.clipboard.isClipboardHistoryEnabled.value();
}

void SmartSettingsPageModel::setClipboardHistoryEnabled(bool isEnabled)
{
    dependencies_.clipboard.isClipboardHistoryEnabled.set(isEnabled);
    // The clipboard feature clears the recent items first.
    QTimer::singleShot(0, this, &SmartSettingsPageModel::loadHistory);
}

int SmartSettingsPageModel::clipboardRetentionLimit() const
{
    return int(dependencies_.clipboard.clipboardRetentionLimit.value());
}

void SmartSettingsPageModel::setClipboardRetentionLimit(int limit)
{
    // Out-of-range input is pulled to the nearest bound instead of refused: 0 is stored as 1, and
    // 900 as 500.
    dependencies_.clipboard.clipboardRetentionLimit.set(std::clamp(limit, minimumRetention, maximumRetention));
}

QStringList SmartSettingsPageModel::excludedApps() const
{
    return dependencies_.clipboard.excludedClipboardAppBundleIDs.value();
}

void SmartSettingsPageModel::setNewExcludedApp(const QString& text)
{
    // Equal text ends here without a signal, so a bound field that writes back what it was just
    // given does not start another round.
    if (newExcludedApp_ == text) {
        return;
    }
    newExcludedApp_ = text;
    Q_EMIT newExcludedAppChanged();
}

QVariantList SmartSettingsPageModel::history() const
{
    QVariantList items;
    for (const ClipboardHistoryRecord& record : history_) {
        items.append(QVariantMap {
            {QStringLiteral("title"), title(record)},
            {QStringLiteral("pinned"), record.pinned},
            {QStringLiteral("canCopy"), record.text.has_value() || record.fileURL.has_value()},
        });
    }
    return items;
}

QString SmartSettingsPageModel::title(const ClipboardHistoryRecord& record)
{
    if (record.text && !record.text->isEmpty()) {
        return *record.text;
    }
    if (record.fileURL) {
        // A path ending in a slash has no file name: "/tmp/report.pdf" gives "report.pdf", while
        // "/tmp/" gives nothing and falls through to the generic title.
        const QString name = QFileInfo(record.fileURL->path()).fileName();
        if (!name.isEmpty()) {
            return name;
        }
    }
    return QStringLiteral("Clipboard item");
}

void SmartSettingsPageModel::setSmartMode(bool isOn)
{
    if (isOn) {
        // Nothing is stored yet. Smart Mode stays off until confirmDisclosure runs.
        setShowingDisclosure(true);
    } else {
        dependencies_.settings.isSmartModeEnabled.set(false);
    }
}

void SmartSettingsPageModel::confirmDisclosure()
{
    // The setting is stored before the disclosure closes, so whoever reacts to disclosureChanged
    // already reads Smart Mode as on.
    dependencies_.settings.isSmartModeEnabled.set(true);
    setShowingDisclosure(false);
}

void SmartSettingsPageModel::cancelDisclosure()
{
    setShowingDisclosure(false);
    // The switch the user flipped goes back to the stored value.
    Q_EMIT changed();
}

void SmartSettingsPageModel::setShowingDisclosure(bool isShowing)
{
    if (isShowingDisclosure_ == isShowing) {
        return;
    }
    isShowingDisclosure_ = isShowing;
    Q_EMIT disclosureChanged();
}

void SmartSettingsPageModel::setFeature(const QString& feature, bool isOn)
{
    SmartSettingsStore& settings = dependencies_.settings;
    // While Smart Mode is off the request is ignored, which keeps the stored choices for when it
    // is turned on again. An unknown feature name also changes nothing.
    if (!settings.isSmartModeEnabled.value()) {
        return;
    }
    if (feature == u"clipboard") {
        settings.isSmartClipboardEnabled.set(isOn);
    } else if (feature == u"files") {
        settings.isSmartFilesEnabled.set(isOn);
    } else if (feature == u"inbox") {
        settings.isSmartInboxEnabled.set(isOn);
    } else if (feature == u"priority") {
        settings.isSmartPriorityEnabled.set(isOn);
    }
}

void SmartSettingsPageModel::loadHistory()
{
    // Emptying the list first means that a missing store or a failed read leaves no stale rows,
    // and the signal goes out in each of these cases.
    history_.clear();
    if (LocalDataStore* store = dependencies_.historyStore) {
        try {
            history_ = store->records(shownHistoryItems);
        } catch (const LocalDataStoreError&) {
            // Shown as an empty list.
        }
    }
    Q_EMIT historyChanged();
}

void SmartSettingsPageModel::copy(int index)
{
    // The index refers to the snapshot from the last loadHistory, not to the store, so an index
    // from an older, longer list may be out of range.
    if (index < 0 || index >= history_.size()) {
        return;
    }
    const ClipboardHistoryRecord& record = history_.at(index);
    if (!record.text && !record.fileURL) {
        return;
    }
    auto data = std::make_unique<QMimeData>();
    if (record.text) {
        data->setText(*record.text);
    } else {
        data->setUrls({*record.fileURL});
    }
    dependencies_.pasteboard.clear();
    dependencies_.pasteboard.write(std::move(data));
    historyMessage_ = QStringLiteral("Copied.");
    Q_EMIT historyChanged();
}

bool SmartSettingsPageModel::addExclusion()
{
    const QString identifier = newExcludedApp_.trimmed();
    QStringList excluded = excludedApps();
    // The comparison is case-sensitive, so "com.example.App" and "com.example.app" are separate
    // entries. On a blank or duplicate identifier the typed text stays in the field.
    if (identifier.isEmpty() || excluded.contains(identifier, Qt::CaseSensitive)) {
        return false;
    }
    excluded.append(identifier);
    dependencies_.clipboard.excludedClipboardAppBundleIDs.set(excluded);
    setNewExcludedApp(QString());
    return true;
}

void SmartSettingsPageModel::removeExclusion(const QString& identifier)
{
    QStringList excluded = excludedApps();
    excluded.removeAll(identifier);
    dependencies_.clipboard.excludedClipboardAppBundleIDs.set(excluded);
}

void SmartSettingsPageModel::openHistoryInNotch()
{
    dependencies_.notifications.post(QStringLiteral("LarkspireClipboardHistory"));
}

QString SmartSettingsPageModel::apiHost() const
{
    return dependencies_.settings.smartAPIHost.value();
}

void SmartSettingsPageModel::setNewAPIHost(const QString& text)
{
    if (newAPIHost_ == text) {
        return;
    }
    newAPIHost_ = text;
    Q_EMIT apiHostFieldChanged();
}

bool SmartSettingsPageModel::saveAPIHost()
{
    const QString host = newAPIHost_.trimmed();
    // An empty host skips the address check and is stored as it is. A rejected one leaves the
    // previously stored host in force.
    if (!host.isEmpty() && !PimDecisionProvider::endpointURL(host)) {
        isAPIHostRejected_ = true;
        Q_EMIT apiHostFieldChanged();
        return false;
    }
    dependencies_.settings.smartAPIHost.set(host);
    return true;
}

// The one place that clears the rejection mark; typing in the field does not.
void SmartSettingsPageModel::showStoredAPIHost()
{
    newAPIHost_ = apiHost();
    isAPIHostRejected_ = false;
    Q_EMIT apiHostFieldChanged();
}

// Drops only what the page holds for itself; stored settings stay as they are. An open disclosure
// closes unconfirmed, and the history stays empty until loadHistory runs again.
void SmartSettingsPageModel::resetViewState()
{
    setShowingDisclosure(false);
    setNewExcludedApp(QString());
    showStoredAPIHost();
    history_.clear();
    historyMessage_.clear();
    Q_EMIT historyChanged();
}

} // namespace larkspire
