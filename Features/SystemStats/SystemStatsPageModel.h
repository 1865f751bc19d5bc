#pragma once

// What the system stats home page is made with: the sampler, the home-page
// settings whose switches hide its cards, the level colours, the graph's
// points, and the click on a card, which opens the desktop's system monitor
// (the first of GNOME's, KDE's and Xfce's that opens) and collapses the notch.
// A new refresh interval reaches the sampler at once. Each page on screen
// asks for sampling and gives it up again; the sampler stops when the last
// one gives it up, whatever the order pages come and go in (a quick reopen
// makes the new page before the leaving one is destroyed).

#include "SystemStatsViewModel.h"

#include "Foundation/Subscription.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QVariantList>
#include <QtQmlIntegration>

namespace larkspire {

class ApplicationActivator;
class HomePageSettingsStore;
class NotchViewModel;

class SystemStatsPageModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the system stats page is handed its model")
    Q_PROPERTY(larkspire::SystemStatsViewModel* stats READ stats CONSTANT)
    Q_PROPERTY(bool showsCPUGraph READ showsCPUGraph NOTIFY settingsChanged)
    Q_PROPERTY(bool showsMemoryGraph READ showsMemoryGraph NOTIFY settingsChanged)
public:
    // Desktop-file ids of the system monitors, in the order they are tried.
    static const QStringList systemMonitors;

    SystemStatsPageModel(SystemStatsViewModel& stats, HomePageSettingsStore& settings, NotchViewModel& notch,
        ApplicationActivator& activator, QObject* parent = nullptr);
    ~SystemStatsPageModel() override;

    SystemStatsViewModel* stats() const { return &stats_; }
    bool showsCPUGraph() const;
    bool showsMemoryGraph() const;

    // `page` is shown: sampling (re)starts.
    Q_INVOKABLE void startSampling(QObject* page);
    // `page` is removed: sampling stops when no other page wants it.
    Q_INVOKABLE void stopSampling(QObject* page);
    Q_INVOKABLE void openActivityMonitor();
    // "green" below 40 %, "orange" below 75 %, else "red".
    Q_INVOKABLE static QString levelColor(double percent);
    // The graph's points in a `width` × `height` area, none under two values.
    Q_INVOKABLE static QVariantList graphPoints(const QList<double>& history, double width, double height);
    static QList<QPointF> normalizedPoints(const QList<double>& history, QSizeF size);

Q_SIGNALS:
    void settingsChanged();

private:
    SystemStatsViewModel& stats_;
    HomePageSettingsStore& settings_;
    NotchViewModel& notch_;
    ApplicationActivator& activator_;
    SubscriptionBag subscriptions_;
    QSet<const QObject*> samplingPages_;
};

} // namespace larkspire
