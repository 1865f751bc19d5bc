// The lock screen's hot paths: logind's Lock signal through the lock service,
// the manager and the events handler to the "lockScreen" show command (real
// D-Bus, python3-dbusmock's logind on a private bus); a now-playing snapshot
// through the media panel's decision to its rebuilt presentation, and from
// the now-playing view model to the panel view's next rendered frame; and one
// lyrics tick (active line and nine-row window) over 300 synced lines.

#include "Features/LockScreen/LockScreenFeatureSettingsStore.h"
#include "Features/LockScreen/LockScreenLyricsLayout.h"
#include "Features/LockScreen/LockScreenPanelManager.h"
#include "Features/LockScreen/NotchLockScreenEventsHandler.h"

#include "Core/LockScreen/LockScreenManager.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Features/NowPlaying/DrivenNowPlaying.h"
#include "Foundation/EventLoopScheduler.h"
#include "Foundation/ManualScheduler.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/Linux/SessionLockMonitoringService.h"
#include "Platform/LockScreenWindowHost.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/FixedNotchSettings.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/LogindSessionMock.h"
#include "Support/PrivateSessionBus.h"

#include "ModuleViewWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace larkspire;

namespace {

// Builds the whole chain on a private bus, then times each lock by hand: from just before the mock
// is told to lock until the handler has returned from the started event. Every pass ends with an
// unlock, so the next lock is again a change of state.
void logindLockToShowCommand(benchmark::State& state)
{
    // The bus comes first because the mock needs its address. As locals are destroyed in reverse
    // order, it also outlives the mock and everything built below.
    testing::PrivateSessionBus bus;
    testing::LogindSessionMock logind {bus.address(), QStringLiteral("c3")};
    if (!bus.isRunning() || !logind.isRunning()) {
        state.SkipWithError("python3-dbusmock's logind did not start");
        return;
    }
    // The same id as the mock's session, put into the environment before the lock service is
    // built.
    qputenv("XDG_SESSION_ID", "c3");
    // Qt keeps connections by name and hands back the existing one when a name is reused. A fresh
    // UUID gives each repetition a connection to its own bus.
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString());
    EventLoopScheduler scheduler;
    testing::InMemoryUserDefaults defaults;
    // Stored before the manager is built on the same defaults.
    defaults.setValue(QStringLiteral("isLockScreenSoundEnabled"), false);
    testing::FixedNotchSettings notchSettings;
    NotificationCenter notifications;
    NotchViewModel notch {notchSettings, scheduler, defaults, notifications,
        [](const NotchSettingsProviding&) { return NotchScreenMetrics {1440, 0, std::nullopt}; }, [] { return true; }};
    LockScreenFeatureSettingsStore settings {defaults};
    SessionLockMonitoringService service {connection, connection};
    LockScreenManager manager {service, scheduler, defaults, LockScreenManager::standardUnlockCollapseDelay};
    NotchLockScreenEventsHandler handler {notch, manager, settings};
    std::chrono::steady_clock::time_point shownAt;
    // The benchmark itself passes events on from manager to handler. The time is taken after the
    // handler returns, so its work is part of the result, and only for started, so the events of
    // an unlock leave shownAt alone.
    const Subscription route = manager.event.subscribe(&manager, [&](const std::optional<LockScreenEvent>& event) {
        if (event) {
            handler.handleLockScreenEvent(*event);
            if (*event == LockScreenEvent::started) {
                shownAt = std::chrono::steady_clock::now();
            }
        }
    });
    manager.startMonitoring();
    // D-Bus signals reach this thread through its event loop, so waiting has to pump it, in passes
    // of up to 1 ms. After 5000 ms it gives up. The condition is asked once more at the end, so
    // one that came true in the last pass still counts.
    const auto waitFor = [](const std::function<bool()>& condition) {
        QElapsedTimer deadline;
        deadline.start();
        while (!condition() && deadline.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        return condition();
    };
    waitFor([&] { return !logind.sessionPath().isEmpty() && manager.hasStartedMonitoring(); });
    // Handles events still pending from the start, for at most 200 ms, so that they don't fall
    // into the first timed lock.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    for (auto _ : state) {
        const auto sentAt = std::chrono::steady_clock::now();
        logind.lock();
        if (!waitFor([&] { return manager.isLocked(); })) {
            state.SkipWithError("the lock did not arrive");
            break;
        }
        // Only the span between the two time stamps is reported. The unlock and the wait for it
        // below cost run time but don't enter the result.
        state.SetIterationTime(std::chrono::duration<double>(shownAt - sentAt).count());
        logind.unlock();
        waitFor([&] { return !manager.isLocked(); });
    }
    manager.stopMonitoring();
    // Removes the name from Qt's list. The connection itself closes once the last QDBusConnection
    // object sharing it is gone, here when the locals are destroyed.
    QDBusConnection::disconnectFromBus(connection.name());
}
// Manual time makes the library use the SetIterationTime() values. 40 iterations in 5 repetitions
// make 200 locks, of which only the aggregates are printed.
BENCHMARK(logindLockToShowCommand)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Presents and counts; the views above the lock screen are never shown on this desktop.
class CountingWindowHost final : public LockScreenWindowHost {
public:
    std::optional<QRectF> lockScreenFrame() const override { return QRectF(0, 0, 1920, 1080); }
    // One flag stands for whichever window is asked about: present() sets it and release() clears
    // it, while orderOut() leaves it as it is.
    bool hasWindow(Window) const override { return exists; }
    bool isWindowVisible(Window) const override { return exists; }
    void present(Window, const QRectF&) override
    {
        exists = true;
        ++presentations;
    }
    // Not counted, so a snapshot answered with a new frame alone would show up as a missing
    // presentation in the check after the loop.
    void reframe(Window, const QRectF&) override { }
    void orderOut(Window) override { }
    void release(Window) override { exists = false; }
    bool exists = false;
    int presentations = 0;
};

// Reports no lock or unlock, which leaves the lock state to the benchmark.
class SilentLockService final : public LockScreenMonitoring {
public:
    void startMonitoring() override { }
    void stopMonitoring() override { }
};

// Runs without D-Bus, event loop or real windows. The manual clock is not advanced here, so the
// measured work is what updateNowPlaying() does before it returns.
void snapshotToRebuiltPanel(benchmark::State& state)
{
    ManualScheduler clock;
    testing::InMemoryUserDefaults defaults;
    SilentLockService service;
    LockScreenManager manager {service, clock, defaults, LockScreenManager::standardUnlockCollapseDelay};
    CountingWindowHost host;
    LockScreenPanelManager panel {manager, defaults, clock, host};
    // Locks by hand, since the silent service will not, and before the first snapshot is handed
    // over.
    manager.isLocked_.set(true);
    QImage artwork(128, 128, QImage::Format_ARGB32_Premultiplied);
    artwork.fill(Qt::darkCyan);
    LockScreenPanelSnapshot snapshot {QStringLiteral("Golden Hour"), QStringLiteral("Nova"), {}, 214, 0, true};
    for (auto _ : state) {
        // Makes each snapshot differ from the one before, so that none can be passed over as
        // unchanged.
        snapshot.elapsedTime += 1;
        panel.updateNowPlaying(snapshot, artwork);
        benchmark::DoNotOptimize(panel.presentedSnapshot());
    }
    // The host is new in each run, so its count must match exactly: 1000 iterations need 1000
    // presentations, and one too many fails as well as one too few.
    if (host.presentations != static_cast<int>(state.iterations())) {
        state.SkipWithError("not every snapshot rebuilt the panel");
    }
}
BENCHMARK(snapshotToRebuiltPanel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// A new position of the track reported to the view model until the compact panel view has drawn it
// (software renderer).
void snapshotToRenderedPanelView(benchmark::State& state)
{
    // Qt wants the graphics API chosen before the first QQuickWindow is constructed, and `shown`
    // below contains one.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    EventLoopScheduler scheduler;
    testing::InMemoryUserDefaults defaults;
    testing::DrivenNowPlaying nowPlaying(defaults, scheduler);
    LockScreenFeatureSettingsStore settings(defaults);
    MediaAndFilesSettingsStore mediaSettings(defaults);
    LockScreenPanelAnimator animator;
    // No panel manager runs here, so the presented state is set by hand before the view is made.
    animator.isPresented_.set(true);

    // Declared after the stores, view model source and animator that the view's properties point
    // to. The view is destroyed first, then the engine, then those objects.
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    bench::ModuleViewWindow shown(engine, QStringLiteral("Larkspire.Features.LockScreen"),
        QStringLiteral("Views/LockScreenNowPlayingPanelView.qml"),
        {
            {QStringLiteral("settings"), QVariant::fromValue<QObject*>(&settings)},
            {QStringLiteral("mediaSettings"), QVariant::fromValue<QObject*>(&mediaSettings)},
            {QStringLiteral("viewModel"), QVariant::fromValue(&nowPlaying.viewModel)},
            {QStringLiteral("animator"), QVariant::fromValue(&animator)},
        },
        {1440, 900});
    if (!shown.isMade()) {
        state.SkipWithError(qPrintable(shown.error()));
        return;
    }

    NowPlayingSnapshot track;
    track.title = QStringLiteral("Golden Hour");
    track.artist = QStringLiteral("Nova");
    track.duration = 214;
    track.playbackRate = 0;
    double count = 0;
    // One full update: a new position, stamped with the scheduler's time, is reported, one pass of
    // the event loop delivers what is pending, and grabWindow() renders the frame and returns it
    // as an image. Reading the image back is therefore part of the time.
    const auto present = [&] {
        track.elapsedTime = ++count;
        track.refreshedAt = scheduler.now();
        nowPlaying.source.report(track);
        QCoreApplication::processEvents();
        return shown.window().grabWindow();
    };
    // The first frame is drawn outside the loop, which proves that rendering works and keeps
    // one-time setup out of the samples.
    if (present().isNull()) {
        state.SkipWithError("the panel view did not render");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(present());
    }
    // Guards against timing frames that never took up the new track. With 50 iterations and the
    // frame before them, the position must be 51; whole numbers this small compare exactly as
    // doubles.
    if (nowPlaying.viewModel.presentedSnapshot().elapsedTime != track.elapsedTime) {
        state.SkipWithError("the last track was not presented");
    }
}
BENCHMARK(snapshotToRenderedPanelView)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

// Lines start 0.9 apart, the last at 299 * 0.9 = 269.1. Steps of 0.35 give two or three ticks per
// line, so the ticks cover both an unchanged and a changed active line.
void lyricsTickOn300SyncedLines(benchmark::State& state)
{
    TrackLyrics lyrics {QStringLiteral("track"), {}, true};
    for (int index = 0; index < 300; ++index) {
        lyrics.lines.append({index, index * 0.9, QStringLiteral("Line %1 of the song").arg(index)});
    }
    double elapsed = 0;
    for (auto _ : state) {
        // Starts again at 0 once past 270, after the last line's start, so that long runs keep
        // going through the whole song.
        elapsed = elapsed > 270 ? 0 : elapsed + 0.35;
        // Falls back to the first line where no line is active.
        const qsizetype active = lyrics.activeLineIndex(elapsed).value_or(0);
        benchmark::DoNotOptimize(LockScreenLyricsLayout::visibleSyncedLines(lyrics.lines, active));
    }
}
BENCHMARK(lyricsTickOn300SyncedLines)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace
