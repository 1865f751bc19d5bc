#pragma once

// The machine's CPU time counters and memory use as /proc tells them. The
// "cpu " line of stat gives the jiffies spent in user, nice, system (with
// irq and softirq) and idle (with iowait) time, guest time inside user and
// nice, steal left out; meminfo's MemTotal and MemAvailable give physical and
// used memory (MemTotal − MemAvailable, as procps' free counts it). A file
// that does not read or parse, or a missing key, is a failed read.

#include <QString>

#include <cstdint>
#include <optional>

namespace larkspire {

struct CpuTimeCounters {
    std::uint64_t user = 0;
    std::uint64_t system = 0;
    std::uint64_t idle = 0;
    std::uint64_t nice = 0;
};

struct MemoryUse {
    double usedBytes = 0;
    double physicalBytes = 0;
};

class ProcSystemStats {
public:
    // `procRoot`: the folder that holds "stat" and "meminfo".
    explicit ProcSystemStats(QString procRoot = QStringLiteral("/proc"));

    std::optional<CpuTimeCounters> readCpu() const;
    std::optional<MemoryUse> readMemory() const;

    static std::optional<CpuTimeCounters> parseStat(const QByteArray& stat);
    static std::optional<MemoryUse> parseMeminfo(const QByteArray& meminfo);

private:
    QString statPath_;
    QString meminfoPath_;
};

} // namespace larkspire
