#pragma once

// The program's one view of its update framework: it mirrors the framework's
// flag and its two automatic-update settings both ways without echo, makes
// one background check 2 seconds after it is made (when automatic checks are
// on and a check may start), and turns the framework's reports into whether
// an update is offered, waiting to install, its version label and the last
// error. Reports may come on any thread; each change is applied on the main
// thread in the order reported. Main thread only otherwise.

#include "Foundation/Scheduler.h"
#include "Platform/SoftwareUpdateFramework.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

class SoftwareUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY changed)
    Q_PROPERTY(bool automaticallyChecksForUpdates READ automaticallyChecksForUpdates WRITE
            setAutomaticallyChecksForUpdates NOTIFY changed)
    Q_PROPERTY(bool automaticallyDownloadsUpdates READ automaticallyDownloadsUpdates WRITE
            setAutomaticallyDownloadsUpdates NOTIFY changed)
    Q_PROPERTY(bool isUpdateAvailable READ isUpdateAvailable NOTIFY changed)
    Q_PROPERTY(QString latestVersionString READ latestVersionString NOTIFY changed)
    Q_PROPERTY(QString lastUpdateError READ lastUpdateError NOTIFY changed)
    Q_PROPERTY(bool hasUpdateError READ hasUpdateError NOTIFY changed)
    Q_PROPERTY(bool isUpdateReadyToInstall READ isUpdateReadyToInstall NOTIFY changed)
    // False where the system updates the program (its packages): nothing is checked here.
    Q_PROPERTY(bool isAvailable READ isAvailable CONSTANT)
public:
    static constexpr int checkIntervalSeconds = 3600;
    static constexpr double firstCheckDelaySeconds = 2.0;

    SoftwareUpdater(SoftwareUpdateFramework& framework, Scheduler& scheduler, QObject* parent = nullptr);

    // "2.1 (214)"; the display version alone when the build is empty or the same.
    static QString versionLabel(const QString& display, const QString& build);

    bool canCheckForUpdates() const { return canCheckForUpdates_; }
    bool automaticallyChecksForUpdates() const { return automaticallyChecks_; }
    void setAutomaticallyChecksForUpdates(bool on);
    bool automaticallyDownloadsUpdates() const { return automaticallyDownloads_; }
    void setAutomaticallyDownloadsUpdates(bool on);
    bool isUpdateAvailable() const { return isUpdateAvailable_; }
    QString latestVersionString() const { return latestVersionString_; }
    QString lastUpdateError() const { return lastUpdateError_.value_or(QString()); }
    bool hasUpdateError() const { return lastUpdateError_.has_value(); }
    bool isUpdateReadyToInstall() const { return isUpdateReadyToInstall_; }
    bool isAvailable() const { return framework_.isAvailable(); }

    Q_INVOKABLE void checkForUpdates();
    // Installs a downloaded update now, else checks as checkForUpdates() does.
    Q_INVOKABLE void installOrShowUpdate();

Q_SIGNALS:
    void changed();

private:
    void installHandlers();
    // Applies `change` on the main thread, after what was reported before it;
    // announced when it says it changed something.
    void onMainThread(std::function<bool()> change);
    void offer(const SoftwareUpdateFramework::Update& update);

    SoftwareUpdateFramework& framework_;
    bool canCheckForUpdates_ = false;
    bool automaticallyChecks_ = false;
    bool automaticallyDownloads_ = false;
    bool isUpdateAvailable_ = false;
    QString latestVersionString_;
    std::optional<QString> lastUpdateError_;
    bool isUpdateReadyToInstall_ = false;
    std::function<void()> installUpdateNow_;
    DelayedTask firstCheck_;
};

} // namespace larkspire
