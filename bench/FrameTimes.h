#pragma once

// Frames of a Qt Quick window rendered at 60 per second and timed: the event
// processing that advances the animations and bindings, then the render. Each
// frame's time is kept on the wall clock and in this thread's CPU time: on a
// loaded machine the wall clock also counts the time the thread waited for a
// core; the CPU time is what the frame itself cost.
//
//   FrameTimes frames;
//   renderFor(window, 2.0, frames);
//   state.counters["worst_frame_ms"] = worst(frames.wall);

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace larkspire::bench {

struct FrameTimes {
    std::vector<double> wall;
    std::vector<double> cpu;
    bool empty() const { return wall.empty(); }
};

inline double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Renders frames for `seconds` of wall time and appends the milliseconds each
// took; the time between frames is idle.
inline void renderFor(QQuickWindow& window, double seconds, FrameTimes& frames)
{
    constexpr qint64 kFrameNs = 16'666'667;
    QElapsedTimer clock;
    clock.start();
    for (qint64 due = kFrameNs; due <= static_cast<qint64>(seconds * 1e9); due += kFrameNs) {
        while (clock.nsecsElapsed() < due) {
            QThread::usleep(100);
        }
        const qint64 frameStart = clock.nsecsElapsed();
        const double cpuStart = threadCpuMs();
        QCoreApplication::processEvents();
        const QImage image = window.grabWindow();
        benchmark::DoNotOptimize(image.constBits());
        frames.wall.push_back(static_cast<double>(clock.nsecsElapsed() - frameStart) / 1e6);
        frames.cpu.push_back(threadCpuMs() - cpuStart);
    }
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

inline double worst(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

} // namespace larkspire::bench
