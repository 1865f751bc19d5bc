/*
 * Holds the fixed sequence of names by which the construction steps are run, each name having to
 * match the one its step was added under.
 */
#include "Core/FeatureServices/FeatureConstruction.h"

namespace larkspire {

const QStringList& FeatureConstruction::compositionOrder()
{
    // The position of settingsStep() matters: the nine names before it are built while the
    // settings view model does not exist yet, so their steps must not use it, whereas those after
    // it can. Moving a name across that entry changes what its step may rely on.
    static const QStringList order {
        QStringLiteral("powerService"),
        QStringLiteral("bluetoothViewModel"),
        QStringLiteral("airDropViewModel"),
        QStringLiteral("fileTrayViewModel"),
        QStringLiteral("fileConverterViewModel"),
        QStringLiteral("localTimerViewModel"),
        QStringLiteral("calendarViewModel"),
        QStringLiteral("screenshotViewModel"),
        QStringLiteral("screenRecordingResultViewModel"),
        settingsStep(),
        QStringLiteral("focusViewModel"),
        QStringLiteral("connectivityMonitorLease"),
        QStringLiteral("wifiViewModel"),
        QStringLiteral("vpnViewModel"),
        QStringLiteral("powerViewModel"),
        QStringLiteral("nowPlayingViewModel"),
        QStringLiteral("downloadViewModel"),
        QStringLiteral("timerViewModel"),
        QStringLiteral("screenRecordingViewModel"),
        QStringLiteral("codingAgentsViewModel"),
        QStringLiteral("meetingsViewModel"),
        QStringLiteral("lockScreenManager"),
        QStringLiteral("mailManager"),
        QStringLiteral("messagesManager"),
        QStringLiteral("externalDrivesMonitor"),
        QStringLiteral("systemNotificationsInterceptor"),
    };
    return order;
}

} // namespace larkspire
