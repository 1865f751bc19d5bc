/*
 * Launches the program inside the test on a test display and checks what its notch shows for
 * screen recording. One test runs a separate process as a screen cast and follows it through a
 * PipeWire daemon; the other hands a finished movie straight to the result view model. The
 * daemon's socket must exist before the program is launched. What is shown is read both from the
 * notch model's content id and from the visible QML items, with waits because both change through
 * the event loop.
 */
#include "App/AppContainer.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/ScreenRecording/ScreenRecordingFeatureModule.h"
#include "Features/ScreenRecording/ScreenRecordingResultViewModel.h"
#include "Support/QuickItems.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QFileInfo>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::testing;

namespace {

// The program on the test display, watching a PipeWire daemon of the test's own.
class ScreenRecordingDisplayTest : public ::testing::Test {
protected:
    // The order is fixed: the variable first, since the daemon inherits it and the program reads
    // this same process's environment, then the daemon, then its socket, and the program last.
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        qputenv("PIPEWIRE_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        daemon.setStandardOutputFile(QProcess::nullDevice());
        daemon.setStandardErrorFile(QProcess::nullDevice());
        daemon.start(QStringLiteral("pipewire"), {});
        ASSERT_TRUE(daemon.waitForStarted(5000)) << "pipewire did not start";
        // A started process need not be listening yet; the socket file is the sign that clients
        // can connect.
        ASSERT_TRUE(TestDisplay::waitUntil(
            [this] { return QFileInfo::exists(runtime.file(QStringLiteral("pipewire-0"))); }, 5000));
        ASSERT_TRUE(launched.launch());
    }
    // The cast goes first, as it is a client of the daemon. In the second test it was never
    // started, and waiting on it then returns at once. The launched program is still alive here,
    // as members are destroyed after TearDown.
    void TearDown() override
    {
        for (QProcess* process : {&cast, &daemon}) {
            process->terminate();
            process->waitForFinished(3000);
        }
        qunsetenv("PIPEWIRE_RUNTIME_DIR");
    }

    // Throws if the module is absent, which gtest reports as a failure, so callers need not check
    // for null.
    ScreenRecordingFeatureModule& feature()
    {
        for (const auto& module : launched.delegate().container().features().modules()) {
            if (auto* screenRecording = dynamic_cast<ScreenRecordingFeatureModule*>(module.get())) {
                return *screenRecording;
            }
        }
        throw std::logic_error("the program has no screen recording feature");
    }
    // Gives an empty string when no live activity is shown, so the checks that an activity has
    // gone pass both then and when another has taken its place.
    QString shownID()
    {
        const NotchContentPointer& shown
            = launched.delegate().container().notchViewModel().notchModel().liveActivityContent;
        return shown ? shown->id() : QString();
    }
    // A hidden item counts as missing, so a non-null result means that it exists and is visible.
    QQuickItem* shownItem(const QString& name)
    {
        QQuickItem* item = findItem(launched.delegate().window()->contentItem(), name);
        return item != nullptr && item->isVisible() ? item : nullptr;
    }

    // Declared before the processes, so the folder with the socket is removed after they are gone.
    TemporaryFolder runtime;
    QProcess daemon;
    QProcess cast;
    LaunchedNotchDelegate launched;
};

TEST_F(ScreenRecordingDisplayTest, AScreenCastShowsInTheNotchWithItsTimeAndGoesWhenItEnds)
{
    cast.start(QStringLiteral(LARKSPIRE_SCREEN_CAST_SOURCE), {});
    ASSERT_TRUE(cast.waitForStarted(5000));
    ASSERT_TRUE(TestDisplay::waitUntil([this] { return shownItem(QStringLiteral("screenRecordingView")) != nullptr; }));
    EXPECT_EQ(shownID(), QStringLiteral("screen.recording"));
    QQuickItem* time = shownItem(QStringLiteral("screenRecordingTime"));
    ASSERT_NE(time, nullptr);
    EXPECT_TRUE(
        TestDisplay::waitUntil([time] { return time->property("text").toString() >= QStringLiteral("00:01"); }));
    EXPECT_EQ(shownLocalisationKeys(launched.delegate().window()->contentItem()), QStringList());

    cast.terminate();
    cast.waitForFinished(3000);
    EXPECT_TRUE(TestDisplay::waitUntil([this] { return shownID() != QStringLiteral("screen.recording"); }));
}

TEST_F(ScreenRecordingDisplayTest, ASavedRecordingShowsItsCardWithItsFolder)
{
    TemporaryFolder movies;
    const QString path = movies.file(QStringLiteral("Recording.mp4"));
    QProcess ffmpeg;
    // Makes a real, playable movie of 59.5 s from a generated test picture, so no sample file is
    // needed.
    ffmpeg.start(QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("testsrc=size=320x240:rate=25"), QStringLiteral("-t"),
            QStringLiteral("59.5"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-y"), path});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0) << "ffmpeg made no movie";

    QImage thumbnail(320, 240, QImage::Format_RGB32);
    thumbnail.fill(Qt::darkCyan);
    // Skips recording altogether; the thumbnail is a plain colour, as its contents are not
    // checked.
    feature().resultViewModel()->setRecordingResult(path, thumbnail);
    ASSERT_TRUE(
        TestDisplay::waitUntil([this] { return shownItem(QStringLiteral("screenRecordingResultView")) != nullptr; }));
    EXPECT_EQ(shownID(), QStringLiteral("screen.recording.result"));
    // The movie module lies beside the program, not beside this test: the length is the unit tests' to read.
    EXPECT_NE(shownItem(QStringLiteral("screenRecordingResultDuration")), nullptr);
    // The label names just the last folder of the path, not the whole path.
    EXPECT_EQ(shownItem(QStringLiteral("screenRecordingResultLocation"))->property("text").toString(),
        QStringLiteral("Saved to \"%1\"").arg(QFileInfo(movies.path()).fileName()));

    feature().resultViewModel()->dismiss();
    // Dismissing reaches the notch with a delay, so its going is waited for.
    EXPECT_TRUE(TestDisplay::waitUntil([this] { return shownID() != QStringLiteral("screen.recording.result"); }));
}

} // namespace
