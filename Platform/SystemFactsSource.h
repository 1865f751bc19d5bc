#pragma once

// Facts about the machine and the operating system, read at the moment of the
// call, for a diagnostics report. A fact the system does not give is absent.
//
// Implementations: LinuxSystemFactsSource (uname, sysconf, sysinfo,
// os-release, power-profiles-daemon) and InactiveSystemFactsSource (nothing known).

#include <QString>

#include <optional>

namespace larkspire {

struct SystemFacts {
    // The distribution's name and version with the kernel's release.
    std::optional<QString> operatingSystem;
    // The processor architecture ("x86_64", "aarch64").
    std::optional<QString> machine;
    std::optional<long> processorCount;
    std::optional<long> activeProcessorCount;
    std::optional<qint64> physicalMemoryBytes;
    std::optional<double> uptimeSeconds;
    // Whether the power profile saves power; absent when no profile service answers.
    std::optional<bool> isLowPowerMode;
};

class SystemFactsSource {
public:
    virtual ~SystemFactsSource() = default;
    virtual SystemFacts facts() const = 0;
};

} // namespace larkspire
