// The notification sources' paths from the outside world to the value handed
// on: ten new rows written to Mail's index (200,000 rows, WAL mode) to their
// delivery, less the 0.25 s the watcher waits for the log to be quiet; and one
// banner to its model, resolved against 500 installed desktop entries, for a
// sender that names no application (the longest search); and the waveform
// of a 60 s audio message, WAV and M4A, read by the sound module.

#include "Features/Mail/MailFixture.h"
#include "Features/Mail/MailManager.h"
#include "Features/Messages/MessagesAudioWaveform.h"
#include "Features/SystemNotifications/SystemNotificationsInterceptor.h"

#include "Foundation/EventLoopScheduler.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveApplicationActivator.h"
#include "Platform/InactiveDesktopWorkspace.h"
#include "Platform/InactiveNotificationWindowHider.h"
#include "Platform/InactiveRunningApplications.h"
#include "Platform/Linux/OnDemandAudioMessagePlayback.h"
#include "Platform/Linux/SessionAccessibilityTrust.h"
#include "Platform/Linux/XdgInstalledApplications.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

using namespace larkspire;

namespace {

class GrantedFullDiskAccess final : public FullDiskAccessAuthorization {
public:
    bool hasPermission() const override { return true; }
};

// Runs the event loop in slices of up to 5 ms and tests the condition between them. It returns at
// once when the condition already holds, and the condition is tested before the time limit, so a
// result arriving in the last slice still counts. With no events pending it keeps polling without
// sleeping, which keeps the delay in noticing a delivery small.
bool processEventsUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void mailWriteToDelivery(benchmark::State& state)
{
    testing::TemporaryFolder home;
    const testing::MailEnvelopeIndex index(home.path());
    SqliteConnection writer(index.path());
    qint64 next = 1;
    // One transaction for the whole seed avoids a commit for each of the 200,000 rows. The counter
    // ends at 200,001 and carries on in the timed loop, so row ids stay unique.
    writer.inTransaction([&] {
        for (; next <= 200000; ++next) {
            writer.execute(testing::MailEnvelopeIndex::insertion(
                next, QStringLiteral("ann@example.com"), QStringLiteral("Subject"), QStringLiteral("Preview"))
                    .toUtf8()
                    .constData());
        }
    });
    EventLoopScheduler scheduler;
    InactiveDesktopWorkspace workspace;
    InactiveApplicationActivator applications;
    GrantedFullDiskAccess fullDiskAccess;
    MailManager manager(
        std::make_shared<MailDatabaseReader>(index.path()), scheduler, workspace, applications, fullDiskAccess);
    qsizetype received = 0;
    manager.onMessageReceived = [&](const MailMessage&) { ++received; };
    manager.startMonitoring();
    // Rows are timed only once the watcher reports that it is watching, so its start-up is not
    // part of the first iteration.
    if (!processEventsUntil([&] { return manager.watcher().isWatching(); }, 10000)) {
        state.SkipWithError("the watcher did not start");
        return;
    }
    for (auto _ : state) {
        // The target is relative to what has been delivered so far, so each iteration waits for
        // ten more messages whatever came before.
        const qsizetype expected = received + 10;
        QElapsedTimer timer;
        writer.inTransaction([&] {
            for (int i = 0; i < 10; ++i, ++next) {
                writer.execute(testing::MailEnvelopeIndex::insertion(
                    next, QStringLiteral("bob@example.com"), QStringLiteral("New"), QStringLiteral("Preview"))
                        .toUtf8()
                        .constData());
            }
        });
        // Started after the transaction has committed, so writing the rows is not measured.
        timer.start();
        if (!processEventsUntil([&] { return received >= expected; }, 10000)) {
            state.SkipWithError("the rows were not delivered");
            return;
        }
        // The library takes seconds, hence the division. A delivery seen 262 ms after the commit
        // is reported as 12 ms when the watcher's wait is 250 ms.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9 - MailDatabaseWatcher::debounceSeconds);
    }
}
// Manual time makes the library use the value set in the loop instead of its own clock. Each
// repetition runs the function again from the top, with a newly seeded index and 10 x 10 = 100
// timed rows.
BENCHMARK(mailWriteToDelivery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

// Hands banners straight to the interceptor, as the bus monitor does on the main thread.
class DirectBannerSource final : public NotificationBannerSource {
public:
    // Empty until attach has stored the interceptor's handler and again after detach. Calling it
    // while empty throws, so banners may be sent only in between.
    std::function<void(const PostedBanner&)> onBanner;
    std::optional<NotificationServer> notificationServer() override { return NotificationServer {u":1.1"_s, 1}; }
    void attach(const NotificationServer&, std::function<void(const PostedBanner&)> handler,
        std::function<void(bool)> onAttached) override
    {
        onBanner = std::move(handler);
        // Success is reported before attach returns, so no event loop is needed to finish the
        // connection.
        onAttached(true);
    }
    void detach() override { onBanner = nullptr; }
};

void bannerToModel(benchmark::State& state)
{
    testing::TemporaryFolder data;
    QDir(data.path()).mkpath(QStringLiteral("applications"));
    // The entries are named App 0 to App 499 and must exist before the locator is given the
    // folder. None matches the sender used below.
    for (int i = 0; i < 500; ++i) {
        QFile entry(data.file(QStringLiteral("applications/org.example.App%1.desktop").arg(i)));
        if (!entry.open(QIODevice::WriteOnly)) {
            state.SkipWithError("could not write the desktop entries");
            return;
        }
        entry.write(
            QStringLiteral("[Desktop Entry]\nType=Application\nName=App %1\nIcon=app-%1\nExec=true\n").arg(i).toUtf8());
    }
    auto source = std::make_unique<DirectBannerSource>();
    // The interceptor takes ownership of the source below, so this plain pointer is kept to reach
    // it and is valid only as long as the interceptor keeps the source.
    DirectBannerSource* banners = source.get();
    // Nothing advances this scheduler, so work put off through it would not run and the banner
    // would be missing from the final count.
    ManualScheduler scheduler;
    SessionAccessibilityTrust trust;
    SystemNotificationsInterceptor interceptor(
        SystemNotificationsPlatform {std::move(source), std::make_unique<InactiveNotificationWindowHider>(),
            std::make_unique<XdgInstalledApplications>(XdgApplicationLocator(QStringList {data.path()})),
            std::make_unique<InactiveRunningApplications>(), std::make_unique<InactiveApplicationActivator>()},
        trust, scheduler);
    int delivered = 0;
    interceptor.onNotificationReceived = [&](const SystemNotificationModel&) { ++delivered; };
    interceptor.startMonitoring();
    int sent = 0;
    for (auto _ : state) {
        // The running number makes each body different, so no two banners are identical.
        banners->onBanner(PostedBanner {QStringLiteral("Some Sender"), QStringLiteral("Unknown Title"),
            QStringLiteral("<b>Body</b> %1").arg(++sent), QString(), QString()});
    }
    // Checked once after the loop to keep the comparison out of the timing. A single lost or
    // doubled banner turns the result into an error.
    if (delivered != sent) {
        state.SkipWithError("not every banner was delivered");
    }
}
BENCHMARK(bannerToModel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// Argument 0: WAV; 1: M4A (AAC).
void audioWaveformOfAMinute(benchmark::State& state)
{
    testing::TemporaryFolder folder;
    const QString file = folder.file(state.range(0) == 0 ? QStringLiteral("minute.wav") : QStringLiteral("minute.m4a"));
    QProcess ffmpeg;
    // ffmpeg must be on the search path. It generates a 440 Hz tone and picks the output format
    // from the file's extension.
    ffmpeg.start(QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=60"), file});
    // The wait also fails when ffmpeg cannot be started or takes over 60 s, and the exit code is
    // read only after it has finished.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        state.SkipWithError("ffmpeg could not make the recording");
        return;
    }
    OnDemandAudioMessagePlayback playback(QStringLiteral(LARKSPIRE_SOUND_MODULE));
    if (!playback.load()) {
        state.SkipWithError("the sound module did not load");
        return;
    }
    // One reader serves all iterations, so making it is not timed. It is declared after the
    // playback object and is therefore destroyed before it.
    const std::unique_ptr<AudioPeakReader> reader = playback.makePeakReader();
    const std::atomic<bool> notCancelled = false;
    for (auto _ : state) {
        const AudioPeaks peaks = reader->read(file, notCancelled);
        QList<qreal> bars = MessagesAudioWaveform::normalizedSamples(peaks.peaks, MessagesAudioWaveform::barCount);
        // Both a reported error and a wrong number of bars count as failure, so a partial result
        // is not timed as a success.
        if (!peaks.error.isEmpty() || bars.size() != MessagesAudioWaveform::barCount) {
            state.SkipWithError("the waveform was not read");
            return;
        }
        benchmark::DoNotOptimize(bars);
    }
}
// Each format is read 3 x 3 = 9 times, and the recording is made again for each repetition.
BENCHMARK(audioWaveformOfAMinute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace
