// The real program under XWayland on a Wayland desktop: a nested weston on the
// test display, its own XWayland, and a Wayland terminal (foot) filling its
// screen beneath the notch. The pointer is driven on the test display, whose
// window weston shows its screen in, at the same place: what weston and
// XWayland then report to the program is what a Wayland desktop reports.

#include "RunningProgram.h"

#include "Support/ScreenPixels.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// Ends a started process at the end of the test, the program first.
void end(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

class XWaylandDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        screen = QGuiApplication::primaryScreen()->geometry();
        // No panel of weston's own at the top, where the notch is, and no locking when idle.
        QFile config(folder.file(QStringLiteral("weston.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[core]\nxwayland=true\nidle-time=0\n[shell]\npanel-position=none\n");
        config.close();
        const QString socket = QStringLiteral("larkspire-test-wayland-%1").arg(QCoreApplication::applicationPid());
        weston.setProcessChannelMode(QProcess::MergedChannels);
        weston.setStandardOutputFile(folder.file(QStringLiteral("weston.txt")));
        weston.start(QStringLiteral("weston"),
            {QStringLiteral("--config=") + config.fileName(), QStringLiteral("--backend=x11-backend.so"),
                QStringLiteral("--use-pixman"), QStringLiteral("--xwayland"), QStringLiteral("--fullscreen"),
                QStringLiteral("--width=%1").arg(screen.width()), QStringLiteral("--height=%1").arg(screen.height()),
                QStringLiteral("--socket=") + socket});
        ASSERT_TRUE(weston.waitForStarted(10000)) << weston.errorString().toStdString();
        static const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
        ASSERT_TRUE(TestDisplay::waitUntil([&] {
            xwayland = listening.match(QString::fromLocal8Bit(westonOutput())).captured(1);
            return !xwayland.isEmpty() || weston.state() == QProcess::NotRunning;
        })) << westonOutput().toStdString();
        ASSERT_FALSE(xwayland.isEmpty()) << westonOutput().toStdString();
        // A white terminal over the whole screen: where the notch is not drawn, white shows.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
        terminal.setProcessEnvironment(environment);
        terminal.setProcessChannelMode(QProcess::MergedChannels);
        terminal.setStandardOutputFile(folder.file(QStringLiteral("foot.txt")));
        terminal.start(QStringLiteral("foot"),
            {QStringLiteral("--maximized"), QStringLiteral("--override=colors.background=ffffff"),
                QStringLiteral("cat")});
        ASSERT_TRUE(terminal.waitForStarted(10000)) << terminal.errorString().toStdString();
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return isWhite(QPoint(screen.center().x(), screen.height() / 2)); }))
            << "foot shows";
        program = std::make_unique<testing::RunningProgram>(
            std::function<void(const testing::TemporaryFolder&)>(), xwayland);
        ASSERT_TRUE(program->waitUntilShown()) << program->ending().toStdString();
    }

    void TearDown() override
    {
        program.reset();
        end(terminal);
        end(weston);
    }

    QByteArray westonOutput() const
    {
        QFile file(folder.file(QStringLiteral("weston.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool isWhite(QPoint point) const
    {
        const std::optional<QRgb> pixel = pixels.at(point);
        return pixel && qRed(*pixel) > 200 && qGreen(*pixel) > 200 && qBlue(*pixel) > 200;
    }
    bool isBlack(QPoint point) const
    {
        const std::optional<QRgb> pixel = pixels.at(point);
        return pixel && qRed(*pixel) < 40 && qGreen(*pixel) < 40 && qBlue(*pixel) < 40;
    }

    // Weston follows the test display's pointer by its movements: from the
    // screen's corner, where both stop, the pointer lands where it is sent.
    static bool moveTo(QPoint point) { return moveOnTo(QPoint(0, 0)) && moveOnTo(point); }
    // Once both pointers agree: straight on from where the pointer is.
    static bool moveOnTo(QPoint point)
    {
        return TestDisplay::run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
    }

    QPoint pill() const { return {screen.center().x(), 12}; }
    // Below the pill, inside the open panel.
    QPoint panel() const { return {screen.center().x(), 80}; }
    bool isOpen() const { return isBlack(panel()); }
    // Beside the pill, inside the open panel: white only once the panel has folded back to the pill.
    bool isFolded() const
    {
        return isWhite(panel()) && isWhite(QPoint(screen.center().x() - 120, 40)) && isBlack(pill());
    }

    testing::TemporaryFolder folder;
    testing::ScreenPixels pixels;
    QRect screen;
    QProcess weston;
    QProcess terminal;
    QString xwayland;
    std::unique_ptr<testing::RunningProgram> program;
};

// As a user on a Wayland desktop: the pointer rests on the pill, which opens
// the panel, and goes straight down on to the terminal below it. The panel
// folds, as it does when the pointer leaves it onto an X11 window, though the
// X server still puts the pointer where it last saw it: on the notch.
TEST_F(XWaylandDisplayTest, TheOpenPanelFoldsWhenThePointerLeavesItOntoAWaylandWindow)
{
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isBlack(pill()); })) << "the pill shows";
    ASSERT_FALSE(isOpen());
    ASSERT_TRUE(moveTo(pill()));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isOpen(); })) << program->ending().toStdString();
    ASSERT_TRUE(moveOnTo(QPoint(screen.center().x(), screen.height() * 3 / 4)));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isFolded(); })) << program->ending().toStdString();
}

} // namespace
} // namespace larkspire
