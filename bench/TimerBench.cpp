// The timers' hot paths: NDJSON lines of the Clock log tool through the
// monitor's pipe, decoding and recording, in lines per second (the tool
// writes fewer than ten a second); a 50-timer binary preferences file read
// and its timer chosen; and the processor share of a running local timer in
// the collapsed notch, ring and countdown, drawn by Qt Quick's software
// renderer for five seconds of the event loop, as a percentage of one core.

#include "Features/Timer/ClockTimerMonitor.h"
#include "Features/Timer/ClockTimerPreferences.h"
#include "Features/Timer/LocalTimerViewModel.h"
#include "Features/Timer/TimerNotchContent.h"
#include "Foundation/EventLoopScheduler.h"
#include "Platform/InactiveSleepCountingTimer.h"
#include "Platform/Linux/InotifyFileChangeWatch.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {
namespace {

// True only when the file opened and took all the bytes. Truncating first means that a longer
// earlier content leaves no tail behind.
bool timerBenchWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Builds an XML property list of `count` timers in which the one at index `runningAt` has state 2
// and the others state 1; an index outside the list leaves none with state 2. With 50 and 49, the
// last entry has the ID 49-4A5B-8C9D, state 2, duration 60 * 50 = 3000 and day 1 + 49 % 28 = 22.
QByteArray timerBenchPlist(int count, int runningAt)
{
    QByteArray entries;
    for (int i = 0; i < count; ++i) {
        // The first argument fills both places marked %1, the ID and the title. The day stays
        // between 01 and 28, padded to two digits, so every entry has a valid date.
        entries += QStringLiteral("<dict><key>$MTTimer</key><dict><key>MTTimerID</key><string>%1-4A5B-8C9D</string>"
                                  "<key>MTTimerTitle</key><string>Timer %1</string><key>MTTimerState</key>"
                                  "<integer>%2</integer><key>MTTimerDuration</key><real>%3</real>"
                                  "<key>MTTimerLastModifiedDate</key><date>2026-12-%4T10:00:00Z</date></dict></dict>")
                       .arg(i)
                       .arg(i == runningAt ? 2 : 1)
                       .arg(60 * (i + 1))
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                       .toUtf8();
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>MTTimers</key><dict>"
           "<key>MTTimers</key><array>"
        + entries + "</array></dict></dict></plist>";
}

void BM_FiftyTimerBinaryPreferencesReadAndChosen(benchmark::State& state)
{
    const testing::TemporaryFolder folder;
    const QString xml = folder.file(QStringLiteral("t.xml"));
    const QString binary = folder.file(QStringLiteral("t.plist"));
    // The conversion happens once, before the timed loop. QProcess::execute answers a negative
    // number when the program cannot be started or crashes, so comparing with 0 also catches a
    // machine without the tool.
    if (!timerBenchWrite(xml, timerBenchPlist(50, 49))
        || QProcess::execute(QStringLiteral("plistutil"),
               {QStringLiteral("-i"), xml, QStringLiteral("-o"), binary, QStringLiteral("-f"), QStringLiteral("bin")})
            != 0) {
        state.SkipWithError("plistutil (libplist-utils) did not write the binary file");
        return;
    }
    for (auto _ : state) {
        std::optional<ClockPreferencesTimer> chosen = ClockTimerPreferences::load(binary);
        // Checked in every iteration, so that a load that finds nothing, or picks one of the 49
        // other timers, ends the run and is not reported as a fast read.
        if (!chosen || chosen->state != ClockPreferencesTimer::State::running) {
            state.SkipWithError("the running timer was not chosen");
            return;
        }
        benchmark::DoNotOptimize(chosen);
    }
}
BENCHMARK(BM_FiftyTimerBinaryPreferencesReadAndChosen)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// The log tool is replaced by a script that copies a named pipe to its output. The benchmark
// writes lines into that pipe, turns the event loop, and counts a batch as done when the monitor's
// state shows the batch's last value.
void BM_LogLinesToRecordedRemainingTime(benchmark::State& state)
{
    const testing::TemporaryFolder folder;
    const QString fifo = folder.file(QStringLiteral("log.fifo"));
    const QString tool = folder.file(QStringLiteral("log"));
    const QString preferences = folder.file(QStringLiteral("com.apple.mobiletimerd.plist"));
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    // With exec, cat takes the shell's place, so the process the monitor started is itself the one
    // that reads the pipe.
    timerBenchWrite(tool, QStringLiteral("#!/bin/sh\nexec cat \"%1\"\n").arg(fifo).toUtf8());
    // A newly written file is not executable, and the monitor has to be able to run this one.
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    timerBenchWrite(preferences, timerBenchPlist(1, 0));
    // On Linux, opening a named pipe for reading and writing does not wait for the other end, so
    // this can come before the tool runs. Holding it open also keeps cat from reaching the end of
    // its input between batches. Close-on-exec keeps the descriptor out of the started tool.
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_CLOEXEC);
    ClockTimerMonitor::Configuration configuration;
    configuration.metadataFilePath = preferences;
    configuration.logToolPath = tool;
    ClockTimerMonitor monitor(std::move(configuration));
    monitor.setOnSnapshotChange([](const std::optional<ClockTimerSnapshot>&) { });
    monitor.startMonitoring();
    while (!monitor.state().isLogStreamRunning) {
        QCoreApplication::processEvents();
    }
    constexpr int linesPerBatch = 20000;
    // Counts down across all batches without starting again, so no value repeats and an earlier
    // batch's last value cannot pass for this one's. Ten batches of 20000 lines go from 1000000 to
    // 800000, well above zero.
    double next = 1e6;
    for (auto _ : state) {
        QByteArray batch;
        for (int i = 0; i < linesPerBatch; ++i) {
            next -= 1;
            batch
                += "{\"timestamp\":\"2026-12-16 22:00:00.000000+0000\",\"subsystem\":\"com.apple.mobiletimer.logging\","
                   "\"eventMessage\":\"remainingTime: "
                + QByteArray::number(next, 'f', 1) + "\"}\n";
        }
        // One write may take only part of the batch, so the offset moves on by what was accepted
        // until nothing is left.
        for (qsizetype written = 0; written < batch.size();) {
            const ssize_t n = ::write(writer, batch.constData() + written, static_cast<size_t>(batch.size() - written));
            if (n <= 0) {
                state.SkipWithError("the pipe could not be written");
                return;
            }
            written += n;
        }
        // The pipe keeps the lines in order, so once the last value is recorded the lines before
        // it have gone through too. After the first batch that value is 980000.
        while (monitor.state().currentRemaining != std::round(next)) {
            QCoreApplication::processEvents();
        }
    }
    ::close(writer);
    // Ten iterations make 200000 items, which the library turns into lines per second.
    state.SetItemsProcessed(state.iterations() * linesPerBatch);
}
// Real time, because cat works in another process whose processor time would not be counted here.
BENCHMARK(BM_LogLinesToRecordedRemainingTime)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// User and system time of the whole process, all its threads included, so work done away from the
// main thread counts too. 2 s and 500000 µs give 2.5.
double timerBenchCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs a nested event loop, so timers and frames go on as they do in the program, where a plain
// sleep would stop them. The length is cut to whole milliseconds.
void timerBenchRunFor(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_RunningLocalTimerInTheCollapsedNotch(benchmark::State& state)
{
    // Has to come before the first Qt Quick window is created; the choice has no effect later.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    testing::InMemoryUserDefaults defaults;
    EventLoopScheduler scheduler;
    // Its end, half an hour away, is never reached here.
    InactiveSleepCountingTimer endTimer;
    LocalTimerViewModel timer(defaults, scheduler, endTimer);
    timer.start(0, 30, 0);
    const TimerNotchContent content(TimerNotchContent::localContentID(), TimerSource::local(timer), defaults, nullptr);
    const NotchViewDescription view = content.makeView();
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QQmlComponent component(&engine, view.component);
    QVariantMap properties = view.properties;
    properties.insert(QStringLiteral("model"), QVariant::fromValue(view.model.data()));
    // The initial properties are set before creation completes, so the view never runs without its
    // model. A component that is not ready gives a null root, which the cast below turns into the
    // skipped run with the component's errors.
    std::unique_ptr<QObject> root(component.isReady() ? component.createWithInitialProperties(properties) : nullptr);
    auto* item = qobject_cast<QQuickItem*>(root.get());
    if (item == nullptr) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    const QSizeF size = content.size(190, 38);
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(size.toSize());
    // This is the visual parent only; `root` still owns the item.
    item->setParentItem(window.contentItem());
    item->setSize(size);
    window.show();
    // One second outside the measurement, so that showing the window and drawing its first frames
    // do not count as the timer's cost.
    timerBenchRunFor(1);
    double share = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = timerBenchCpuSeconds();
        timerBenchRunFor(5);
        // Divides by the time that really passed, since the loop may run a little over its five
        // seconds. 0.1 s of processor time in 5 s is 2 percent.
        share = (timerBenchCpuSeconds() - cpuStart) / (static_cast<double>(wall.nsecsElapsed()) / 1e9) * 100;
    }
    state.counters[QStringLiteral("cpu_percent").toStdString()] = share;
}
BENCHMARK(BM_RunningLocalTimerInTheCollapsedNotch)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
} // namespace larkspire
