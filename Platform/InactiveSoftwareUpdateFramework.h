#pragma once

// No update framework: on Linux the program is updated with the system's
// packages, so nothing is checked, offered or installed here.

#include "Platform/SoftwareUpdateFramework.h"

namespace larkspire {

class InactiveSoftwareUpdateFramework final : public SoftwareUpdateFramework {
public:
    bool isAvailable() const override { return false; }
    void setHandlers(Handlers) override { }
    bool canCheckForUpdates() const override { return false; }
    bool automaticallyChecksForUpdates() const override { return false; }
    void setAutomaticallyChecksForUpdates(bool) override { }
    bool automaticallyDownloadsUpdates() const override { return false; }
    void setAutomaticallyDownloadsUpdates(bool) override { }
    void setUpdateCheckInterval(int) override { }
    void checkForUpdates() override { }
    void checkForUpdatesInBackground() override { }
};

} // namespace larkspire
