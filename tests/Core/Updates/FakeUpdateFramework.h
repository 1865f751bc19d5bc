#pragma once

#include "Platform/SoftwareUpdateFramework.h"

namespace larkspire::testing {

// A framework the test drives: it records what it is asked and reports what the test says.
class FakeUpdateFramework final : public SoftwareUpdateFramework {
public:
    void setHandlers(Handlers given) override { handlers = std::move(given); }
    bool canCheckForUpdates() const override { return canCheck; }
    bool automaticallyChecksForUpdates() const override { return automaticallyChecks; }
    void setAutomaticallyChecksForUpdates(bool on) override
    {
        automaticallyChecks = on;
        ++settingWrites;
        // The framework announces its change, as the real one does.
        handlers.automaticallyChecksChanged(on);
    }
    bool automaticallyDownloadsUpdates() const override { return automaticallyDownloads; }
    void setAutomaticallyDownloadsUpdates(bool on) override
    {
        automaticallyDownloads = on;
        ++settingWrites;
        handlers.automaticallyDownloadsChanged(on);
    }
    void setUpdateCheckInterval(int seconds) override { interval = seconds; }
    void checkForUpdates() override { ++userChecks; }
    void checkForUpdatesInBackground() override { ++backgroundChecks; }

    Handlers handlers;
    bool canCheck = true;
    bool automaticallyChecks = true;
    bool automaticallyDownloads = false;
    int interval = 0;
    int settingWrites = 0;
    int userChecks = 0;
    int backgroundChecks = 0;
};

} // namespace larkspire::testing
