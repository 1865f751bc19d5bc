// The call monitor's two readings, timed: a refresh with 50 recording streams,
// from asking a PulseAudio daemon of the benchmark's own for its sources and
// source outputs until the monitor has judged its new state, and a camera
// scan over a fixture process tree of 100 processes with 100 open files each
// (10,000 links, none to a camera while a camera is there, so every one is
// read), and the same question again while no camera was opened or closed
// since. Each reports the median and the 99th percentile. The refresh's own
// camera scan looks at this machine's /dev and /proc.
#include "Features/Meetings/MeetingMonitor.h"
#include "Platform/Linux/OnDemandAudioInputDevices.h"
#include "Platform/Linux/ProcCameraUseProbe.h"
#include "tests/Support/PulseAudioServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "Percentiles.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace larkspire {
namespace {

using bench::timeEach;

void BM_RefreshWithFiftyStreams(benchmark::State& state)
{
    testing::PulseAudioServer server;
    if (!server.isRunning()) {
        state.SkipWithError("no PulseAudio daemon");
        return;
    }
    server.pointAtIt();
    server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-source"),
        QStringLiteral("source_name=benchsource")});
    QTemporaryDir bin;
    const QString program = bin.filePath(QStringLiteral("telegram-desktop"));
    QFile::copy(QStringLiteral("/usr/bin/pacat"), program);
    std::vector<std::unique_ptr<QProcess>> recorders;
    for (int i = 0; i < 50; ++i) {
        auto recorder = std::make_unique<QProcess>();
        recorder->setStandardOutputFile(QProcess::nullDevice());
        recorder->start(program, {QStringLiteral("-r"), QStringLiteral("-d"), QStringLiteral("benchsource")});
        recorders.push_back(std::move(recorder));
    }
    OnDemandAudioInputDevices devices {QStringLiteral(LARKSPIRE_SOUND_SERVER_MODULE)};
    const ProcCameraUseProbe cameras;
    MeetingMonitor monitor(devices, cameras, QCoreApplication::applicationPid());
    monitor.start();
    if (!QTest::qWaitFor([&] { return devices.recorders().size() == 50 && !devices.isReading(); }, 20000)) {
        state.SkipWithError("the recorders did not all start");
        return;
    }
    timeEach(state, [&] {
        devices.refresh();
        while (devices.isReading()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        monitor.refresh();
    });
    state.counters["streams"] = double(devices.recorders().size());
    monitor.stop();
    for (auto& recorder : recorders) {
        recorder->kill();
        recorder->waitForFinished(2000);
    }
}
BENCHMARK(BM_RefreshWithFiftyStreams)->Unit(benchmark::kMicrosecond)->Iterations(200)->UseRealTime();

// The fixture tree; its camera is a file of its own, so that only the benchmark opens it.
struct OpenFilesFixture {
    OpenFilesFixture()
    {
        for (int process = 1; process <= 100; ++process) {
            const QString fd = proc.filePath(QString::number(process) + QStringLiteral("/fd"));
            QDir().mkpath(fd);
            for (int file = 0; file < 100; ++file) {
                QFile::link(QStringLiteral("/dev/snd/pcmC0D%1c").arg(file), fd + u'/' + QString::number(file));
            }
        }
        camera.open(QIODevice::WriteOnly);
        camera.close();
    }

    QTemporaryDir proc;
    QTemporaryDir dev;
    QFile camera {dev.filePath(QStringLiteral("video0"))};
};

// A camera opened or closed before each question, so that every link is read.
void BM_ScanTenThousandOpenFiles(benchmark::State& state)
{
    OpenFilesFixture fixture;
    const ProcCameraUseProbe probe(fixture.proc.path(), fixture.dev.path());
    timeEach(state, [&] {
        fixture.camera.open(QIODevice::ReadOnly);
        fixture.camera.close();
        benchmark::DoNotOptimize(probe.isAnyCameraInUse());
    });
}
BENCHMARK(BM_ScanTenThousandOpenFiles)->Unit(benchmark::kMicrosecond)->Iterations(200)->UseRealTime();

// The 2-s poll of a call while no camera was opened or closed since the last question.
void BM_PollTenThousandOpenFilesUnchanged(benchmark::State& state)
{
    OpenFilesFixture fixture;
    const ProcCameraUseProbe probe(fixture.proc.path(), fixture.dev.path());
    benchmark::DoNotOptimize(probe.isAnyCameraInUse());
    timeEach(state, [&] { benchmark::DoNotOptimize(probe.isAnyCameraInUse()); });
}
BENCHMARK(BM_PollTenThousandOpenFilesUnchanged)->Unit(benchmark::kMicrosecond)->Iterations(200)->UseRealTime();

} // namespace
} // namespace larkspire
