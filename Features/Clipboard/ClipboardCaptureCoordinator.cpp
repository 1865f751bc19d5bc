/*
 * Links the settings to the running capture through three subscriptions that live from
 * startMonitoring to stopMonitoring. Each one passes a changed value to an apply method, which
 * updates the monitor, the service or the history store. Both entry points do nothing when called
 * twice in a row, and a later start subscribes anew.
 */
#include "ClipboardCaptureCoordinator.h"

#include "ClipboardCaptureSettings.h"
#include "ClipboardService.h"

#include "Core/Data/LocalDataStore.h"
#include "Foundation/Logging.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcClipboardCoordinator, "larkspire.feature.clipboard")

ClipboardCaptureCoordinator::ClipboardCaptureCoordinator(ClipboardService& service, ClipboardCaptureSettings& settings)
    : service_(service), settings_(settings)
{
}

void ClipboardCaptureCoordinator::startMonitoring()
{
    if (isRunning_) {
        return;
    }
    isRunning_ = true;
    // Each subscription hands over the current value at once.
    subscriptions_.add(settings_.excludedClipboardAppBundleIDs.subscribe(
        nullptr, [this](const QStringList& excluded) { applyExclusions(excluded); }));
    subscriptions_.add(settings_.isClipboardHistoryEnabled.subscribe(
        nullptr, [this](bool isEnabled) { applyHistorySwitch(isEnabled); }));
    subscriptions_.add(
        settings_.clipboardRetentionLimit.subscribe(nullptr, [this](qint64 limit) { applyRetention(limit); }));
    // Started last: the subscriptions have by now applied the current exclusions and history
    // switch, so the first capture already obeys them.
    service_.monitor().start();
}

void ClipboardCaptureCoordinator::stopMonitoring()
{
    if (!isRunning_) {
        return;
    }
    isRunning_ = false;
    service_.monitor().stop();
    subscriptions_.clear();
}

void ClipboardCaptureCoordinator::applyExclusions(const QStringList& excluded)
{
    // Starts from the built-in list each time instead of adding to the monitor's current one, so
    // an id the user takes out of the setting stops being excluded.
    ClipboardAppExclusions exclusions = ClipboardAppExclusions::common();
    for (const QString& identifier : excluded) {
        if (!identifier.trimmed().isEmpty()) {
            exclusions.bundleIdentifiers.insert(identifier.trimmed());
        }
    }
    service_.monitor().exclusions = exclusions;
}

void ClipboardCaptureCoordinator::applyHistorySwitch(bool isEnabled)
{
    // Read before it is overwritten, because the history is cleared only on the change from on to
    // off; a repeated "off" clears nothing.
    const bool wasEnabled = service_.isHistoryEnabled;
    service_.isHistoryEnabled = isEnabled;
    LocalDataStore* store = service_.historyStore();
    if (isEnabled || !wasEnabled || store == nullptr) {
        return;
    }
    try {
        store->clearRecentHistory();
    } catch (const LocalDataStoreError& error) {
        qCWarning(lcClipboardCoordinator) << "Could not clear the history:" << error.text();
    }
}

void ClipboardCaptureCoordinator::applyRetention(qint64 limit)
{
    LocalDataStore* store = service_.historyStore();
    if (store == nullptr) {
        return;
    }
    try {
        // The setting is declared with a clamp to 1 through 500, so the cast to int loses nothing.
        store->setRetentionLimit(int(limit));
    } catch (const LocalDataStoreError& error) {
        qCWarning(lcClipboardCoordinator) << "Could not apply the history size:" << error.text();
    }
}

} // namespace larkspire
