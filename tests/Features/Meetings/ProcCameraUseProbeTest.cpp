#include "Platform/Linux/ProcCameraUseProbe.h"

#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A process folder of the fixture tree with open-file links to `targets`.
void addProcess(const testing::TemporaryFolder& proc, const QString& pid, const QStringList& targets)
{
    const QString fd = proc.file(pid + QStringLiteral("/fd"));
    ASSERT_TRUE(QDir().mkpath(fd));
    for (int i = 0; i < targets.size(); ++i) {
        ASSERT_TRUE(QFile::link(targets[i], fd + u'/' + QString::number(i)));
    }
}

TEST(ProcCameraUseProbeTest, ACameraIsInUseWhileSomeProcessHoldsAVideoNode)
{
    testing::TemporaryFolder proc;
    addProcess(proc, QStringLiteral("12"), {QStringLiteral("/dev/null"), QStringLiteral("socket:[4411]")});
    // Not a process folder, and a device that is no camera.
    addProcess(proc, QStringLiteral("self"), {QStringLiteral("/dev/video0")});
    addProcess(proc, QStringLiteral("13"), {QStringLiteral("/dev/vide"), QStringLiteral("/dev/snd/pcmC0D0c")});
    EXPECT_FALSE(ProcCameraUseProbe(proc.path()).isAnyCameraInUse());
    addProcess(proc, QStringLiteral("14"), {QStringLiteral("/dev/video2")});
    EXPECT_TRUE(ProcCameraUseProbe(proc.path()).isAnyCameraInUse());
    EXPECT_FALSE(ProcCameraUseProbe(proc.file(QStringLiteral("missing"))).isAnyCameraInUse());
}

} // namespace
} // namespace larkspire
