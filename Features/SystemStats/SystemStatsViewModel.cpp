/*
 * Turns readings from ProcSystemStats into percentages, amounts and fixed-length histories, and
 * signals each change. CPU load needs two readings, so the last one is kept as the baseline for
 * the next, while each memory reading stands alone. One timer task drives the sampling: it takes a
 * sample and then schedules its successor, until a stop cancels it.
 */
#include "SystemStatsViewModel.h"

#include "Core/Settings/HomePageSettingsStore.h"

namespace larkspire {

namespace {

// 2^30, so 8,589,934,592 bytes show as 8.0.
constexpr double bytesPerGibibyte = 1'073'741'824.0;

// A counter below its last value (iowait may fall) adds nothing.
double counterDelta(std::uint64_t previous, std::uint64_t current)
{
    // The counters are unsigned, so subtracting a larger previous value would wrap round to a huge
    // number.
    return current > previous ? static_cast<double>(current - previous) : 0.0;
}

} // namespace

SystemStatsViewModel::SystemStatsViewModel(
    ProcSystemStats stats, Scheduler& scheduler, std::function<double()> refreshInterval, QObject* parent)
    : QObject(parent), stats_(std::move(stats)), scheduler_(scheduler), refreshInterval_(std::move(refreshInterval))
{
}

SystemStatsViewModel::~SystemStatsViewModel() = default;

double SystemStatsViewModel::sanitizedRefreshInterval(double seconds)
{
    return HomePageSettingsStore::normalizedRefreshInterval(seconds);
}

std::optional<double> SystemStatsViewModel::cpuLoad(const CpuTimeCounters& previous, const CpuTimeCounters& current)
{
    const double user = counterDelta(previous.user, current.user);
    const double system = counterDelta(previous.system, current.system);
    const double idle = counterDelta(previous.idle, current.idle);
    const double nice = counterDelta(previous.nice, current.nice);
    const double total = user + system + idle + nice;
    // Also taken when no counter rose, which would otherwise give 0 / 0.
    if (!(total > 0)) {
        return std::nullopt;
    }
    // With user +30, system +10, nice +0 and idle +60 the load is 40 / 100, so 40 %.
    return (user + system + nice) / total * 100.0;
}

QString SystemStatsViewModel::percentText(double value)
{
    return QString::asprintf("%.1f%%", value);
}

QString SystemStatsViewModel::cpuText() const
{
    return percentText(cpuUsage_);
}

QString SystemStatsViewModel::memoryPercentText() const
{
    return percentText(memoryUsagePercent_);
}

QString SystemStatsViewModel::memoryAmountText() const
{
    return QString::asprintf("%.1f / %.1f GB", memoryUsedGB_, memoryTotalGB_);
}

void SystemStatsViewModel::startMonitoring()
{
    timer_.cancel();
    // A fresh baseline keeps the time since the last stop out of the first load. If the read
    // fails, updateCPU() finds no baseline and only tries to set one.
    previousCpuInfo_ = stats_.readCpu();
    updateCPU();
    updateMemory();
    // Filled after the updates, so the present values replace whatever was appended. The signals
    // are sent again below because the ones from the updates came before this fill, or not at all
    // after a failed read.
    cpuHistory_ = QList<double>(historyLength, cpuUsage_);
    memoryHistory_ = QList<double>(historyLength, memoryUsagePercent_);
    Q_EMIT cpuChanged();
    Q_EMIT memoryChanged();
    // A start may come while monitoring is on; the flag's signal is sent only when it flips.
    if (!isMonitoring_) {
        isMonitoring_ = true;
        Q_EMIT monitoringChanged();
    }
    scheduleTimer(sanitizedRefreshInterval(refreshInterval_ ? refreshInterval_() : 1.5));
}

void SystemStatsViewModel::stopMonitoring()
{
    timer_.cancel();
    if (isMonitoring_) {
        isMonitoring_ = false;
        Q_EMIT monitoringChanged();
    }
}

void SystemStatsViewModel::updateRefreshInterval(double seconds)
{
    if (isMonitoring_) {
        scheduleTimer(sanitizedRefreshInterval(seconds));
    }
}

void SystemStatsViewModel::scheduleTimer(double interval)
{
    interval_ = interval;
    // The task is cancelled with the view model, so it never outlives it.
    timer_ = scheduler_.schedule(interval, [this] {
        sample();
        // Reads interval_ when the task runs, so the next wait has the latest length. It begins
        // after the sample, so the time a sample takes adds to the period.
        scheduleTimer(interval_);
    });
}

void SystemStatsViewModel::sample()
{
    updateCPU();
    updateMemory();
}

void SystemStatsViewModel::updateCPU()
{
    const auto current = stats_.readCpu();
    if (!current) {
        // The old baseline stays, so the next good reading gives the average load over the whole
        // gap.
        return;
    }
    if (previousCpuInfo_) {
        if (const auto load = cpuLoad(*previousCpuInfo_, *current)) {
            cpuUsage_ = *load;
            append(cpuHistory_, *load);
            Q_EMIT cpuChanged();
        }
    }
    // Moves on even when no load came out, so a counter that fell is measured from its new, lower
    // value next time.
    previousCpuInfo_ = current;
}

void SystemStatsViewModel::updateMemory()
{
    const auto memory = stats_.readMemory();
    if (!memory) {
        return;
    }
    memoryUsedGB_ = memory->usedBytes / bytesPerGibibyte;
    memoryTotalGB_ = memory->physicalBytes / bytesPerGibibyte;
    memoryUsagePercent_ = memory->usedBytes / memory->physicalBytes * 100.0;
    append(memoryHistory_, memoryUsagePercent_);
    Q_EMIT memoryChanged();
}

void SystemStatsViewModel::append(QList<double>& history, double value)
{
    history.append(value);
    // The oldest value leaves first, so the list runs from oldest to newest and stays at
    // historyLength.
    if (history.size() > historyLength) {
        history.removeFirst();
    }
}

} // namespace larkspire
