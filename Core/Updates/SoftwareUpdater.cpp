/*
 * Carries the update framework's reports into the observable state and the user's settings back to
 * the framework. A report handler only captures its arguments and queues a closure; the closure,
 * run later on this object's thread, changes the fields and returns whether changed() is due. The
 * setters work directly: they write the local copy, then the framework, then announce. Because the
 * copies are written from the object's thread alone, they need no lock.
 */
#include "Core/Updates/SoftwareUpdater.h"

namespace larkspire {

SoftwareUpdater::SoftwareUpdater(SoftwareUpdateFramework& framework, Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      framework_(framework),
      canCheckForUpdates_(framework.canCheckForUpdates()),
      automaticallyChecks_(framework.automaticallyChecksForUpdates()),
      automaticallyDownloads_(framework.automaticallyDownloadsUpdates())
{
    // Installed before the interval is set and the first check is scheduled, so that reports these
    // cause find their handlers.
    installHandlers();
    framework_.setUpdateCheckInterval(checkIntervalSeconds);
    // One check after launch; later ones follow the framework's own schedule.
    firstCheck_ = scheduler.schedule(firstCheckDelaySeconds, [this] {
        // Both flags are read when the delay has run out, so a setting changed in the meantime
        // counts.
        if (automaticallyChecks_ && canCheckForUpdates_) {
            framework_.checkForUpdatesInBackground();
        }
    });
}

QString SoftwareUpdater::versionLabel(const QString& display, const QString& build)
{
    if (build.isEmpty() || build == display) {
        return display;
    }
    return display + QStringLiteral(" (") + build + QLatin1Char(')');
}

void SoftwareUpdater::onMainThread(std::function<bool()> change)
{
    // Queued even for a caller already on the main thread; a direct call could overtake a report
    // posted earlier. With `this` as the context, Qt drops closures still waiting when the object
    // is destroyed.
    QMetaObject::invokeMethod(
        this,
        [change = std::move(change), this] {
            if (change()) {
                Q_EMIT changed();
            }
        },
        Qt::QueuedConnection);
}

void SoftwareUpdater::installHandlers()
{
    // The framework's value is taken only when it differs from the copy, so a
    // value the program wrote is not announced again when the framework echoes it.
    const auto mirror = [this](bool SoftwareUpdater::* copy) {
        return [this, copy](bool value) {
            // std::exchange stores the new value and returns the old one, so the comparison tells
            // whether the flag changed: an echoed true over a stored true yields false and no
            // signal.
            onMainThread([this, copy, value] { return std::exchange(this->*copy, value) != value; });
        };
    };
    framework_.setHandlers({
        .canCheckChanged = mirror(&SoftwareUpdater::canCheckForUpdates_),
        .automaticallyChecksChanged = mirror(&SoftwareUpdater::automaticallyChecks_),
        .automaticallyDownloadsChanged = mirror(&SoftwareUpdater::automaticallyDownloads_),
        .validUpdateFound =
            [this](const SoftwareUpdateFramework::Update& update) {
                // Captured by copy, since the closure runs after the handler has returned and the
                // reference may be gone.
                onMainThread([this, update] {
                    offer(update);
                    lastUpdateError_.reset();
                    return true;
                });
            },
        .noUpdateFound =
            [this] {
                onMainThread([this] {
                    isUpdateAvailable_ = false;
                    // A check that finds nothing has still succeeded, so it clears the error of an
                    // earlier one.
                    lastUpdateError_.reset();
                    return true;
                });
            },
        .updateLeftToTheProgram =
            [this](const SoftwareUpdateFramework::Update& update) {
                onMainThread([this, update] {
                    offer(update);
                    return true;
                });
            },
        .updateFlowWillEnd =
            [this] {
                onMainThread([this] {
                    // An update waiting to be installed stays on offer after the flow ends; false
                    // also holds back the signal.
                    if (isUpdateReadyToInstall_) {
                        return false;
                    }
                    isUpdateAvailable_ = false;
                    return true;
                });
            },
        .willInstallOnQuit =
            [this](const SoftwareUpdateFramework::Update& update, std::function<void()> installNow) {
                onMainThread([this, update, installNow = std::move(installNow)] {
                    latestVersionString_ = versionLabel(update.displayVersion, update.build);
                    // Kept until installOrShowUpdate() uses it up; a later report replaces it.
                    installUpdateNow_ = installNow;
                    isUpdateReadyToInstall_ = true;
                    isUpdateAvailable_ = true;
                    return true;
                });
            },
        .attemptAborted =
            [this](const QString& error) {
                onMainThread([this, error] {
                    // Only the error changes: an update already offered or waiting stays so after
                    // a failed attempt.
                    lastUpdateError_ = error;
                    return true;
                });
            },
    });
}

void SoftwareUpdater::offer(const SoftwareUpdateFramework::Update& update)
{
    latestVersionString_ = versionLabel(update.displayVersion, update.build);
    isUpdateAvailable_ = true;
}

void SoftwareUpdater::setAutomaticallyChecksForUpdates(bool on)
{
    if (on == automaticallyChecks_) {
        return;
    }
    // The copy is set first, so the framework's echo finds it equal and is not announced again.
    // The framework's own value is compared too, because the copy can lag behind it by a queued
    // report.
    automaticallyChecks_ = on;
    if (framework_.automaticallyChecksForUpdates() != on) {
        framework_.setAutomaticallyChecksForUpdates(on);
    }
    Q_EMIT changed();
}

void SoftwareUpdater::setAutomaticallyDownloadsUpdates(bool on)
{
    if (on == automaticallyDownloads_) {
        return;
    }
    // Same order as for the automatic checks, for the same echo.
    automaticallyDownloads_ = on;
    if (framework_.automaticallyDownloadsUpdates() != on) {
        framework_.setAutomaticallyDownloadsUpdates(on);
    }
    Q_EMIT changed();
}

void SoftwareUpdater::checkForUpdates()
{
    framework_.checkForUpdates();
}

void SoftwareUpdater::installOrShowUpdate()
{
    // Emptying the member before anything else lets each stored callback run at most once: a
    // second call, even from a slot of changed(), finds none and starts an ordinary check.
    if (std::function<void()> installNow = std::exchange(installUpdateNow_, nullptr)) {
        Q_EMIT changed();
        installNow();
        return;
    }
    checkForUpdates();
}

} // namespace larkspire
