/*
 * Runs the Qt event loop until a condition holds, and supplies adapter resources that point at a
 * freshly written shell script or at whatever resolve() finds.
 */
#include "NowPlayingTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace larkspire::testing {

bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns true even with a
    // limit of 0.
    while (!condition()) {
        if (timer.elapsed() > milliseconds) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

MediaRemoteAdapterResources writeFakeAdapter(const TemporaryFolder& folder, const QString& name, const QString& body)
{
    const QString path = folder.file(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write("#!/bin/sh\n" + body.toUtf8() + '\n');
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return MediaRemoteAdapterResources {path};
}

MediaRemoteAdapterResources builtAdapter()
{
    const auto resources = MediaRemoteAdapterResources::resolve();
    // When nothing resolves, the caller gets a default-constructed value, not a failure.
    return resources.value_or(MediaRemoteAdapterResources {});
}

} // namespace larkspire::testing
