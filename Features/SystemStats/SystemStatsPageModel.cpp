/*
 * Stands between the page and the sampler: it counts the pages that want samples, passes interval
 * changes on, and turns histories into drawable points. The graph switches are read from the
 * settings on each call, so settingsChanged only tells the page to ask again. The sampler,
 * settings, notch and activator are held by reference and must outlive this object.
 */
#include "SystemStatsPageModel.h"

#include "SystemStatsViewModel.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/HomePageSettingsStore.h"
#include "Platform/ApplicationActivator.h"

#include <algorithm>

namespace larkspire {

const QStringList SystemStatsPageModel::systemMonitors {QStringLiteral("gnome-system-monitor"),
    QStringLiteral("org.kde.plasma-systemmonitor"), QStringLiteral("xfce4-taskmanager")};

SystemStatsPageModel::SystemStatsPageModel(SystemStatsViewModel& stats, HomePageSettingsStore& settings,
    NotchViewModel& notch, ApplicationActivator& activator, QObject* parent)
    : QObject(parent), stats_(stats), settings_(settings), notch_(notch), activator_(activator)
{
    // Only real changes matter here: the getters read the settings directly and a start asks for
    // the interval itself.
    const SubscribeOptions changes {.dropFirst = true, .dropDuplicates = true};
    for (StoredDefault<bool>* setting :
        {&settings_.isSystemStatsCPUGraphEnabled, &settings_.isSystemStatsMemoryGraphEnabled}) {
        subscriptions_.add(setting->subscribe(this, [this](const bool&) { Q_EMIT settingsChanged(); }, changes));
    }
    subscriptions_.add(settings_.systemStatsRefreshInterval.subscribe(
        this, [this](const double& seconds) { stats_.updateRefreshInterval(seconds); }, changes));
}

SystemStatsPageModel::~SystemStatsPageModel() = default;

void SystemStatsPageModel::startSampling(QObject* page)
{
    // A set, so a page that asks twice still counts once. The start runs even when another page is
    // already sampling, which refills the histories and restarts the wait.
    samplingPages_.insert(page);
    stats_.startMonitoring();
}

void SystemStatsPageModel::stopSampling(QObject* page)
{
    // remove() is false for a page that never asked or has already given up, so a repeated call
    // cannot stop the sampler again.
    if (samplingPages_.remove(page) && samplingPages_.isEmpty()) {
        stats_.stopMonitoring();
    }
}

bool SystemStatsPageModel::showsCPUGraph() const
{
    return settings_.isSystemStatsCPUGraphEnabled.value();
}

bool SystemStatsPageModel::showsMemoryGraph() const
{
    return settings_.isSystemStatsMemoryGraphEnabled.value();
}

void SystemStatsPageModel::openActivityMonitor()
{
    for (const QString& monitor : systemMonitors) {
        if (activator_.openOrActivate(monitor)) {
            break;
        }
    }
    // Runs whether or not a monitor opened.
    notch_.dismissActiveContent();
}

QString SystemStatsPageModel::levelColor(double percent)
{
    // The bounds belong to the upper level: 40 is orange and 75 is red.
    if (percent < 40) {
        return QStringLiteral("green");
    }
    return percent < 75 ? QStringLiteral("orange") : QStringLiteral("red");
}

QList<QPointF> SystemStatsPageModel::normalizedPoints(const QList<double>& history, QSizeF size)
{
    const qsizetype n = history.size();
    // The spacing below divides by n - 1, so a single value would divide by zero.
    if (n < 2) {
        return {};
    }
    // A history that stays under 20 % never reaches the top.
    const double scale = std::max(*std::max_element(history.cbegin(), history.cend()), 20.0);
    const double w = size.width();
    const double h = size.height();
    QList<QPointF> points;
    points.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        // y grows downwards, and a tenth of the height stays free at top and bottom. In a 100 × 50
        // area, {0, 10, 50} has scale 50 and gives (0, 45), (50, 37) and (100, 5).
        points.append(
            {static_cast<double>(i) * w / static_cast<double>(n - 1), h - 0.8 * h * (history[i] / scale) - 0.1 * h});
    }
    return points;
}

QVariantList SystemStatsPageModel::graphPoints(const QList<double>& history, double width, double height)
{
    QVariantList points;
    for (const QPointF& point : normalizedPoints(history, {width, height})) {
        points.append(point);
    }
    return points;
}

} // namespace larkspire
