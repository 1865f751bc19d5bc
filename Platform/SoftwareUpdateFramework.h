#pragma once

// A framework that finds, downloads and installs updates of the program,
// with its own settings (automatic checks and downloads) and its own windows.
// It reports through the handlers set with setHandlers(), on any thread.

#include <QString>

#include <functional>

namespace larkspire {

class SoftwareUpdateFramework {
public:
    // An update by its display version and its build.
    struct Update {
        QString displayVersion;
        QString build;
    };
    struct Handlers {
        std::function<void(bool canCheck)> canCheckChanged;
        std::function<void(bool automaticallyChecks)> automaticallyChecksChanged;
        std::function<void(bool automaticallyDownloads)> automaticallyDownloadsChanged;
        std::function<void(const Update&)> validUpdateFound;
        std::function<void()> noUpdateFound;
        // The framework's own windows will not show this update: the program offers it.
        std::function<void(const Update&)> updateLeftToTheProgram;
        std::function<void()> updateFlowWillEnd;
        // Downloaded; `installNow` installs it at once (and restarts the program).
        std::function<void(const Update&, std::function<void()> installNow)> willInstallOnQuit;
        std::function<void(const QString& error)> attemptAborted;
    };

    virtual ~SoftwareUpdateFramework() = default;

    // False where there is no framework and the system updates the program.
    virtual bool isAvailable() const { return true; }
    virtual void setHandlers(Handlers handlers) = 0;
    virtual bool canCheckForUpdates() const = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
    virtual bool automaticallyDownloadsUpdates() const = 0;
    virtual void setAutomaticallyDownloadsUpdates(bool on) = 0;
    virtual void setUpdateCheckInterval(int seconds) = 0;
    // A check through the framework's own windows.
    virtual void checkForUpdates() = 0;
    virtual void checkForUpdatesInBackground() = 0;

protected:
    SoftwareUpdateFramework() = default;
    SoftwareUpdateFramework(const SoftwareUpdateFramework&) = default;
    SoftwareUpdateFramework& operator=(const SoftwareUpdateFramework&) = default;
};

} // namespace larkspire
