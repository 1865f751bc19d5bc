#pragma once

// The machine's CPU load and memory use, sampled from /proc while the system
// stats page is on screen, with the last 15 values of each for its graphs.
// Starting primes the CPU counters, samples once and fills both histories
// with the present values; then a sample comes every refresh interval (the
// home-page setting, in half-second steps within 0.5...5 s). A failed read
// skips its sample and keeps the last values. Main thread only.

#include "ProcSystemStats.h"

#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QList>
#include <QObject>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

namespace larkspire {

class SystemStatsViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the system stats page is handed its view model")
    Q_PROPERTY(double cpuUsage READ cpuUsage NOTIFY cpuChanged)
    Q_PROPERTY(QList<double> cpuHistory READ cpuHistory NOTIFY cpuChanged)
    Q_PROPERTY(double memoryUsagePercent READ memoryUsagePercent NOTIFY memoryChanged)
    Q_PROPERTY(double memoryUsedGB READ memoryUsedGB NOTIFY memoryChanged)
    Q_PROPERTY(double memoryTotalGB READ memoryTotalGB NOTIFY memoryChanged)
    Q_PROPERTY(QList<double> memoryHistory READ memoryHistory NOTIFY memoryChanged)
    // The values as the cards show them, with a point whatever the locale: "37.4%", "7.9 / 16.0 GB".
    Q_PROPERTY(QString cpuText READ cpuText NOTIFY cpuChanged)
    Q_PROPERTY(QString memoryPercentText READ memoryPercentText NOTIFY memoryChanged)
    Q_PROPERTY(QString memoryAmountText READ memoryAmountText NOTIFY memoryChanged)
    Q_PROPERTY(bool isMonitoring READ isMonitoring NOTIFY monitoringChanged)
public:
    static constexpr int historyLength = 15;

    // `refreshInterval` answers the setting's seconds at each start.
    SystemStatsViewModel(ProcSystemStats stats, Scheduler& scheduler, std::function<double()> refreshInterval,
        QObject* parent = nullptr);
    ~SystemStatsViewModel() override;

    Q_INVOKABLE void startMonitoring();
    Q_INVOKABLE void stopMonitoring();
    // Takes effect at once while monitoring, else at the next start.
    Q_INVOKABLE void updateRefreshInterval(double seconds);

    double cpuUsage() const { return cpuUsage_; }
    const QList<double>& cpuHistory() const { return cpuHistory_; }
    double memoryUsagePercent() const { return memoryUsagePercent_; }
    double memoryUsedGB() const { return memoryUsedGB_; }
    double memoryTotalGB() const { return memoryTotalGB_; }
    const QList<double>& memoryHistory() const { return memoryHistory_; }
    QString cpuText() const;
    QString memoryPercentText() const;
    QString memoryAmountText() const;
    bool isMonitoring() const { return isMonitoring_; }
    double interval() const { return interval_; }

    // Snapped to half seconds (halves away from zero) within 0.5...5; a value that is no number gives 1.5.
    static double sanitizedRefreshInterval(double seconds);
    // The share of busy time between two readings, in percent; none when no time passed.
    static std::optional<double> cpuLoad(const CpuTimeCounters& previous, const CpuTimeCounters& current);
    // "%.1f%%" with a point.
    static QString percentText(double value);

Q_SIGNALS:
    void cpuChanged();
    void memoryChanged();
    void monitoringChanged();

private:
    void sample();
    void updateCPU();
    void updateMemory();
    void scheduleTimer(double interval);
    static void append(QList<double>& history, double value);

    ProcSystemStats stats_;
    Scheduler& scheduler_;
    std::function<double()> refreshInterval_;
    double cpuUsage_ = 0;
    double memoryUsagePercent_ = 0;
    double memoryUsedGB_ = 0;
    double memoryTotalGB_ = 0;
    QList<double> cpuHistory_ = QList<double>(historyLength, 0.0);
    QList<double> memoryHistory_ = QList<double>(historyLength, 0.0);
    std::optional<CpuTimeCounters> previousCpuInfo_;
    DelayedTask timer_;
    double interval_ = 1.5;
    bool isMonitoring_ = false;
};

} // namespace larkspire
