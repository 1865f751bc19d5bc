#pragma once

// The machine as Linux describes it: os-release(5) and the kernel release,
// uname(2)'s machine, the configured and online processors, sysinfo(2)'s
// memory and uptime, and power-profiles-daemon's active profile on
// `powerProfilesBus` ("power-saver" is low power), asked for at most
// `timeoutMilliseconds` because a report is built while the user waits.

#include "Platform/SystemFactsSource.h"

#include <QDBusConnection>

namespace larkspire {

class LinuxSystemFactsSource final : public SystemFactsSource {
public:
    explicit LinuxSystemFactsSource(QDBusConnection powerProfilesBus, int timeoutMilliseconds = 200);

    SystemFacts facts() const override;

private:
    std::optional<bool> isPowerSaverProfileActive() const;

    QDBusConnection powerProfilesBus_;
    int timeoutMilliseconds_;
};

} // namespace larkspire
