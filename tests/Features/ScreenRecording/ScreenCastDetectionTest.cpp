#include "Features/ScreenRecording/ScreenRecordingViewModel.h"
#include "Features/ScreenRecording/SystemScreenRecordingMonitor.h"

#include "Foundation/EventLoopScheduler.h"
#include "Platform/Linux/OnDemandScreenCaptureDetection.h"
#include "Support/TemporaryFolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A PipeWire daemon of the test's own, and the recording view model watching it
// through the screen-cast module, as the program does.
class ScreenCastDetectionTest : public ::testing::Test {
protected:
    ScreenCastDetectionTest() : runtimeBefore_(qgetenv("PIPEWIRE_RUNTIME_DIR"))
    {
        qputenv("PIPEWIRE_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
        auto monitor = std::make_unique<SystemScreenRecordingMonitor>(detection, scheduler);
        viewModel = std::make_unique<ScreenRecordingViewModel>(std::move(monitor), scheduler);
        watch = viewModel->event.subscribe(viewModel.get(), [this](const std::optional<ScreenRecordingEvent>& event) {
            if (event) {
                events.push_back(*event);
            }
        });
    }

    ~ScreenCastDetectionTest() override
    {
        viewModel.reset();
        for (QProcess* process : {&cast_, &daemon_}) {
            process->terminate();
            process->waitForFinished(3000);
        }
        qputenv("PIPEWIRE_RUNTIME_DIR", runtimeBefore_);
    }

    bool startDaemon()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), runtime_.path());
        daemon_.setProcessEnvironment(environment);
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon_.setStandardOutputFile(QProcess::nullDevice());
        daemon_.start(QStringLiteral("pipewire"), {});
        if (!daemon_.waitForStarted(5000)) {
            ADD_FAILURE() << "pipewire did not start";
            return false;
        }
        return QTest::qWaitFor([this] { return QFileInfo::exists(runtime_.file(QStringLiteral("pipewire-0"))); }, 5000);
    }

    // The screen cast helper; for `seconds` when given, else until ended.
    void startCast(const QString& seconds = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), runtime_.path());
        cast_.setProcessEnvironment(environment);
        cast_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        cast_.start(
            QStringLiteral(LARKSPIRE_SCREEN_CAST_SOURCE), seconds.isEmpty() ? QStringList() : QStringList {seconds});
        ASSERT_TRUE(cast_.waitForStarted(5000));
    }

    void endCast()
    {
        cast_.terminate();
        cast_.waitForFinished(3000);
    }

    EventLoopScheduler scheduler;
    OnDemandScreenCaptureDetection detection {QStringLiteral(LARKSPIRE_SCREEN_CAST_MODULE)};
    std::unique_ptr<ScreenRecordingViewModel> viewModel;
    std::vector<ScreenRecordingEvent> events;
    Subscription watch;

private:
    testing::TemporaryFolder runtime_;
    QByteArray runtimeBefore_;
    QProcess daemon_;
    QProcess cast_;
};

TEST_F(ScreenCastDetectionTest, ARunningScreenCastIsARecordingUntilItEnds)
{
    ASSERT_TRUE(startDaemon());
    viewModel->startMonitoring();
    EXPECT_TRUE(viewModel->isDetectionAvailable());
    startCast();
    ASSERT_TRUE(QTest::qWaitFor([this] { return viewModel->isRecording.value(); }, 5000));
    EXPECT_EQ(events, std::vector {ScreenRecordingEvent::started});
    endCast();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !viewModel->isRecording.value(); }, 5000));
    EXPECT_EQ(events, (std::vector {ScreenRecordingEvent::started, ScreenRecordingEvent::stopped}));
}

TEST_F(ScreenCastDetectionTest, AShortCastNeverShowsAndOneRunningAtTheStartIsPickedUp)
{
    ASSERT_TRUE(startDaemon());
    viewModel->startMonitoring();
    startCast(QStringLiteral("0.2"));
    QTest::qWait(1500);
    EXPECT_TRUE(events.empty());

    viewModel->stopMonitoring();
    startCast();
    QTest::qWait(1000);
    viewModel->startMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([this] { return viewModel->isRecording.value(); }, 5000));
}

TEST_F(ScreenCastDetectionTest, WithoutPipeWireRecordingsAreUnavailable)
{
    viewModel->startMonitoring();
    EXPECT_FALSE(detection.isAvailable());
    EXPECT_FALSE(viewModel->isDetectionAvailable());
    EXPECT_FALSE(viewModel->isRecording.value());
}

} // namespace
} // namespace larkspire
