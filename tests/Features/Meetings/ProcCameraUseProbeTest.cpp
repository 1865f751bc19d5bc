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
    testing::TemporaryFolder dev;
    ASSERT_TRUE(QDir().mkpath(dev.file(QStringLiteral("snd"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dev.file(QStringLiteral("video0"))));
    addProcess(proc, QStringLiteral("12"), {QStringLiteral("/dev/null"), QStringLiteral("socket:[4411]")});
    // Not a process folder, and a device that is no camera.
    addProcess(proc, QStringLiteral("self"), {QStringLiteral("/dev/video0")});
    addProcess(proc, QStringLiteral("13"), {QStringLiteral("/dev/vide"), QStringLiteral("/dev/snd/pcmC0D0c")});
    EXPECT_FALSE(ProcCameraUseProbe(proc.path(), dev.path()).isAnyCameraInUse());
    addProcess(proc, QStringLiteral("14"), {QStringLiteral("/dev/video2")});
    EXPECT_TRUE(ProcCameraUseProbe(proc.path(), dev.path()).isAnyCameraInUse());
    EXPECT_FALSE(ProcCameraUseProbe(proc.file(QStringLiteral("missing")), dev.path()).isAnyCameraInUse());
}

TEST(ProcCameraUseProbeTest, WithoutAnyVideoNodeNoCameraIsInUse)
{
    // What a process still holds of a camera that was taken away cannot film.
    testing::TemporaryFolder proc;
    testing::TemporaryFolder dev;
    ASSERT_TRUE(QDir().mkpath(dev.file(QStringLiteral("snd"))));
    addProcess(proc, QStringLiteral("14"), {QStringLiteral("/dev/video2 (deleted)")});
    EXPECT_FALSE(ProcCameraUseProbe(proc.path(), dev.path()).isAnyCameraInUse());
    EXPECT_FALSE(ProcCameraUseProbe(proc.path(), dev.file(QStringLiteral("missing"))).isAnyCameraInUse());
}

TEST(ProcCameraUseProbeTest, TheLinksAreReadAgainOnlyOnceAVideoNodeWasOpenedOrClosed)
{
    testing::TemporaryFolder proc;
    testing::TemporaryFolder dev;
    // Nodes of the test's own, which nothing else opens.
    QFile first(dev.file(QStringLiteral("video0")));
    ASSERT_TRUE(first.open(QIODevice::WriteOnly));
    first.close();
    addProcess(proc, QStringLiteral("12"), {QStringLiteral("/dev/snd/pcmC0D0c")});
    const ProcCameraUseProbe probe(proc.path(), dev.path());
    EXPECT_FALSE(probe.isAnyCameraInUse());

    // Holders change only by an open or a close, so a link that came without one is not read.
    addProcess(proc, QStringLiteral("14"), {QStringLiteral("/dev/video0")});
    EXPECT_FALSE(probe.isAnyCameraInUse());
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_TRUE(probe.isAnyCameraInUse());
    ASSERT_TRUE(QDir(proc.file(QStringLiteral("14"))).removeRecursively());
    EXPECT_TRUE(probe.isAnyCameraInUse());
    first.close();
    EXPECT_FALSE(probe.isAnyCameraInUse());

    // A node that comes later is followed as well.
    QFile second(dev.file(QStringLiteral("video1")));
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    addProcess(proc, QStringLiteral("15"), {QStringLiteral("/dev/video1")});
    EXPECT_TRUE(probe.isAnyCameraInUse());
    ASSERT_TRUE(QDir(proc.file(QStringLiteral("15"))).removeRecursively());
    second.close();
    EXPECT_FALSE(probe.isAnyCameraInUse());
}

TEST(ProcCameraUseProbeTest, ANodeThatCannotBeWatchedHasTheLinksReadAtEveryLook)
{
    testing::TemporaryFolder proc;
    testing::TemporaryFolder dev;
    // A node that cannot be watched: its link leads nowhere.
    ASSERT_TRUE(QFile::link(dev.file(QStringLiteral("missing")), dev.file(QStringLiteral("video0"))));
    addProcess(proc, QStringLiteral("12"), {QStringLiteral("/dev/snd/pcmC0D0c")});
    const ProcCameraUseProbe probe(proc.path(), dev.path());
    EXPECT_FALSE(probe.isAnyCameraInUse());

    addProcess(proc, QStringLiteral("14"), {QStringLiteral("/dev/video0")});
    EXPECT_TRUE(probe.isAnyCameraInUse());
}

} // namespace
} // namespace larkspire
