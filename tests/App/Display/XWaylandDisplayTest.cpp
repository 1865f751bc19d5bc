// The real program under XWayland on a Wayland desktop: a nested weston on the
// test display, its own XWayland, and a Wayland terminal (foot) filling its
// screen beneath the notch. The pointer is driven on the test display, whose
// window weston shows its screen in, at the same place: what weston and
// XWayland then report to the program is what a Wayland desktop reports.

#include "RunningProgram.h"

#include "Support/ScreenPixels.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"
#include "Support/WestonRepaintNudge.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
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
    // How long each step of the start-up may take in milliseconds: weston,
    // XWayland, the terminal and the program each start slowly on a loaded machine.
    static constexpr int startUpPatience = 60000;

    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        screen = QGuiApplication::primaryScreen()->geometry();
        // The screen keeps what an earlier test's terminal showed until something
        // draws over it: black first, so that white shows this test's terminal.
        {
            QQuickWindow cover;
            cover.setColor(Qt::black);
            cover.setFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
            cover.setGeometry(screen);
            cover.show();
            ASSERT_TRUE(
                TestDisplay::waitUntil([&] { return isBlack(screen.center()) && isBlack(pill()); }, startUpPatience));
        }
        // Weston draws the pointer where it rests, in the terminal's pointer shape:
        // out of the way of what the test reads (the test display starts with it
        // in the middle, where the terminal is looked for).
        ASSERT_TRUE(jumpTo(QPoint(0, screen.height() - 1)));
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
        ASSERT_TRUE(TestDisplay::waitUntil(
            [&] {
                xwayland = listening.match(QString::fromLocal8Bit(westonOutput())).captured(1);
                return !xwayland.isEmpty() || weston.state() == QProcess::NotRunning;
            },
            startUpPatience))
            << westonOutput().toStdString();
        ASSERT_FALSE(xwayland.isEmpty()) << westonOutput().toStdString();
        // Weston starts XWayland for its first X client, then its window manager
        // on it, which marks the root window once it runs: a window mapped before
        // that may never be shown.
        ASSERT_TRUE(TestDisplay::waitUntil(
            [&] {
                return onXWayland(
                    QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(u"window id");
            },
            startUpPatience))
            << westonOutput().toStdString();
        // A white terminal over the whole screen: where the notch is not drawn, white shows.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
        // The terminal logs what weston tells it, among which its surface entering weston's screen once shown.
        environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
        terminal.setProcessEnvironment(environment);
        terminal.setProcessChannelMode(QProcess::MergedChannels);
        terminal.setStandardOutputFile(folder.file(QStringLiteral("foot.txt")));
        // Black text, what is selected red, and a grey title bar, where the black pill shows.
        // Its cells 7 by 14 pixels, the grid centred 2 pixels in: foot's releases
        // size the font by the screen's density or not, pad the grid or not and
        // centre a maximised grid or not, each by defaults of their own.
        terminal.start(QStringLiteral("foot"),
            {QStringLiteral("--maximized"), QStringLiteral("--override=font=monospace:pixelsize=11"),
                QStringLiteral("--override=pad=2x2 center"), QStringLiteral("--override=colors.background=ffffff"),
                QStringLiteral("--override=colors.foreground=000000"),
                QStringLiteral("--override=colors.selection-background=ff0000"),
                QStringLiteral("--override=colors.selection-foreground=ffffff"),
                QStringLiteral("--override=csd.color=ffdcdccc"), QStringLiteral("cat")});
        ASSERT_TRUE(terminal.waitForStarted(10000)) << terminal.errorString().toStdString();
        // libwayland 1.21 names an object "wl_surface@3", 1.23 "wl_surface#3".
        static const QRegularExpression entered(QStringLiteral("wl_surface[@#]\\d+\\.enter\\(wl_output[@#]"));
        ASSERT_TRUE(TestDisplay::waitUntil(
            [&] { return entered.match(terminalOutput()).hasMatch() || terminal.state() == QProcess::NotRunning; },
            startUpPatience));
        ASSERT_TRUE(entered.match(terminalOutput()).hasMatch()) << "foot is shown by weston";
        // Then weston draws it into its window on the test display.
        const QPoint middle(screen.center().x(), screen.height() / 2);
        QStringList seen;
        const bool shows = TestDisplay::waitUntil(
            [&] {
                const std::optional<QRgb> pixel = shownAt(middle);
                const QString colour = pixel ? QColor(*pixel).name() : QStringLiteral("nothing");
                if (seen.isEmpty() || seen.last() != colour) {
                    seen << colour;
                }
                return isWhite(middle);
            },
            startUpPatience);
        ASSERT_TRUE(shows) << "foot shows; the middle of the screen showed " << seen.join(u", ").toStdString();
    }

    // The program on XWayland, its settings beside a returning user's
    // (`"key":{"type":…,"value":…}` entries); true once its notch shows.
    bool startProgram(const QString& settings = {})
    {
        const auto prepare = [&settings](const testing::TemporaryFolder& programFolder) {
            if (settings.isEmpty()) {
                return;
            }
            QFile defaults(programFolder.file(QStringLiteral("config/Larkspire/defaults.json")));
            if (defaults.open(QIODevice::WriteOnly)) {
                defaults.write(
                    QStringLiteral(R"({"version":1,"values":{)"
                                   R"("settings.general.hasSeenOnboarding":{"type":"bool","value":true},%1}})")
                        .arg(settings)
                        .toUtf8());
            }
        };
        program = std::make_unique<testing::RunningProgram>(prepare, xwayland);
        // Left of where the pointer may rest on it, which weston draws over it.
        return program->waitUntilShown(startUpPatience)
            && TestDisplay::waitUntil([&] { return isBlack(pill() - QPoint(20, 0)); }, startUpPatience);
    }

    void TearDown() override
    {
        program.reset();
        end(terminal);
        end(weston);
    }

    // What `arguments` of xdotool print on the program's X server.
    QString onXWayland(const QStringList& arguments) const { return onXWayland(QStringLiteral("xdotool"), arguments); }
    QString onXWayland(const QString& tool, const QStringList& arguments) const
    {
        return printed(tool, arguments, xwayland);
    }
    // What `tool` prints on `display` (by default the test display).
    static QString printed(const QString& tool, const QStringList& arguments, const QString& display = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
        process.setProcessEnvironment(environment);
        process.start(tool, arguments);
        return process.waitForFinished(10000) ? QString::fromLocal8Bit(process.readAllStandardOutput()) : QString();
    }

    // The program's windows other than the notch, where they show.
    QList<QRect> otherWindows() const
    {
        QList<QRect> found;
        static const QRegularExpression geometry(
            QStringLiteral("X=(-?\\d+)\\s+Y=(-?\\d+)\\s+WIDTH=(\\d+)\\s+HEIGHT=(\\d+)"));
        const QStringList windows = onXWayland({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                   QStringLiteral("--pid"), QString::number(program->processId())})
                                        .split(u'\n', Qt::SkipEmptyParts);
        for (const QString& window : windows) {
            const QRegularExpressionMatch match = geometry.match(
                onXWayland({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).simplified());
            const QRect rect = match.hasMatch() ? QRect(match.captured(1).toInt(), match.captured(2).toInt(),
                                                      match.captured(3).toInt(), match.captured(4).toInt())
                                                : QRect();
            // The notch's window holds the top of the screen's middle; a menu opens below the pointer.
            if (rect.isValid() && !rect.contains(QPoint(screen.center().x(), 0))) {
                found << rect;
            }
        }
        return found;
    }

    QByteArray westonOutput() const
    {
        QFile file(folder.file(QStringLiteral("weston.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString terminalOutput() const
    {
        QFile file(folder.file(QStringLiteral("foot.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

    // What weston shows at `point`, once it has drawn what its clients committed.
    std::optional<QRgb> shownAt(QPoint point) const
    {
        repaint(screen.bottomRight());
        return pixels.at(point);
    }
    bool isWhite(QPoint point) const
    {
        const std::optional<QRgb> pixel = shownAt(point);
        return pixel && qRed(*pixel) > 200 && qGreen(*pixel) > 200 && qBlue(*pixel) > 200;
    }
    bool isBlack(QPoint point) const
    {
        const std::optional<QRgb> pixel = shownAt(point);
        return pixel && qRed(*pixel) < 40 && qGreen(*pixel) < 40 && qBlue(*pixel) < 40;
    }
    bool isRed(QPoint point) const
    {
        const std::optional<QRgb> pixel = shownAt(point);
        return pixel && qRed(*pixel) > 200 && qGreen(*pixel) < 60 && qBlue(*pixel) < 60;
    }
    // Whether any pixel of the row of `width` pixels centred on `point` is so.
    static bool anyAlong(QPoint point, int width, const std::function<bool(QPoint)>& is)
    {
        for (int x = point.x() - width / 2; x < point.x() + width / 2; ++x) {
            if (is(QPoint(x, point.y()))) {
                return true;
            }
        }
        return false;
    }

    // Weston follows the test display's pointer by its movements: from the
    // screen's corner, where both stop, the pointer lands where it is sent.
    bool moveTo(QPoint point) { return jumpTo(QPoint(0, 0)) && moveOnTo(point); }
    // Once both pointers agree: straight on from where the pointer is, the last
    // pixel a move of its own, as a hand arrives. (Weston 14 reports a move on
    // to one of XWayland's windows as one relative motion with the entry, and
    // XWayland 24 puts a click that follows before any other move off by that
    // motion.) True once the window there has heard of the pointer.
    bool moveOnTo(QPoint point)
    {
        const qsizetype heard = terminalOutput().size();
        return jumpTo(QPoint(point.x() > 0 ? point.x() - 1 : 1, point.y())) && jumpTo(point)
            && TestDisplay::waitUntil([&] { return hasArrived(heard); });
    }
    static bool jumpTo(QPoint point)
    {
        return TestDisplay::run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
    }
    // Weston 14 may give the pointer to the window under it only when it next
    // draws, which it does when asked: asked until XWayland has the pointer
    // where the test display has it, or the terminal heard of it there (in its
    // log since `heard`, its grid below its title bar of 26).
    bool hasArrived(qsizetype heard) const
    {
        repaint(screen.bottomRight());
        const std::optional<QPoint> at
            = pointerOn(printed(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")}));
        if (!at) {
            return false;
        }
        if (pointerOn(onXWayland({QStringLiteral("getmouselocation")})) == at) {
            return true;
        }
        static const QRegularExpression event(
            QStringLiteral("wl_pointer[@#]\\d+\\.(?:enter|motion)\\([^)]*?(-?[\\d.]+), (-?[\\d.]+)\\)"));
        const QString since = terminalOutput().mid(heard);
        for (auto match = event.globalMatch(since); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QPoint local(qRound(found.captured(1).toDouble()), qRound(found.captured(2).toDouble()));
            if (local == *at || local == *at - QPoint(0, 26)) {
                return true;
            }
        }
        return false;
    }
    // Where xdotool's "getmouselocation" says the pointer is.
    static std::optional<QPoint> pointerOn(const QString& location)
    {
        static const QRegularExpression place(QStringLiteral("x:(-?\\d+) y:(-?\\d+)"));
        const QRegularExpressionMatch match = place.match(location);
        return match.hasMatch() ? std::optional(QPoint(match.captured(1).toInt(), match.captured(2).toInt()))
                                : std::nullopt;
    }

    QPoint pill() const { return {screen.center().x(), 12}; }
    // Rests the pointer on the pill until the panel opens, and moves it a
    // little on the pill now and then, as a hand does (a pointer that came
    // before the program had started up is not taken for a hover).
    bool openByHovering()
    {
        if (!moveTo(pill())) {
            return false;
        }
        for (int nudge = 1; nudge <= 5; ++nudge) {
            if (TestDisplay::waitUntil([&] { return isOpen(); }, 4000)) {
                return true;
            }
            if (!moveOnTo(pill() + QPoint(nudge % 2, 0))) {
                return false;
            }
        }
        return false;
    }
    // Below the pill, inside the open panel, below the lines it shows.
    QPoint panel() const { return {screen.center().x(), 150}; }
    bool isOpen() const { return isBlack(panel()); }
    // Beside the pill, inside the open panel: white only once the panel has folded back to the pill.
    bool isFolded() const
    {
        return isWhite(panel()) && isWhite(QPoint(screen.center().x() - 120, 40)) && isBlack(pill());
    }

    testing::TemporaryFolder folder;
    testing::ScreenPixels pixels;
    mutable testing::WestonRepaintNudge repaint;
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
    ASSERT_TRUE(startProgram()) << program->ending().toStdString();
    ASSERT_FALSE(isOpen());
    ASSERT_TRUE(openByHovering()) << program->ending().toStdString();
    ASSERT_TRUE(moveOnTo(QPoint(screen.center().x(), screen.height() * 3 / 4)));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isFolded(); })) << program->ending().toStdString();
}

// The pointer already rests where the pill comes up when the program starts,
// as when it is started from a launcher at the top of the screen: the first
// move on the pill is a hover like any other, and the panel opens.
TEST_F(XWaylandDisplayTest, APointerAlreadyOnThePillWhenTheProgramStartsOpensItOnItsFirstMove)
{
    ASSERT_TRUE(moveTo(pill()));
    ASSERT_TRUE(startProgram()) << program->ending().toStdString();
    ASSERT_TRUE(moveOnTo(pill() + QPoint(1, 0)));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isOpen(); })) << program->ending().toStdString();
}

// With the panel set to fold on a click outside it: the pointer goes from the
// open panel on to the terminal and clicks there. The X server hears nothing
// of that click, nor of the pointer over the terminal, only of the pointer
// leaving the notch; the panel folds all the same.
TEST_F(XWaylandDisplayTest, WithClickToFoldTheOpenPanelFoldsWhenAWaylandWindowIsClicked)
{
    ASSERT_TRUE(startProgram(
        QStringLiteral(R"("settings.notch.gestures.collapseInteraction":{"type":"string","value":"click"})")))
        << program->ending().toStdString();
    ASSERT_TRUE(openByHovering()) << program->ending().toStdString();
    ASSERT_TRUE(moveOnTo(QPoint(screen.center().x(), screen.height() * 3 / 4)));
    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isFolded(); })) << program->ending().toStdString();
}

// Under X11 the notch window lets clicks through where it draws nothing; the
// Wayland desktop gives XWayland's windows every click in their area, so there
// the window must end where the notch does. Text typed into the terminal runs
// under the pill; a double click just below the pill selects it.
TEST_F(XWaylandDisplayTest, AClickJustBelowThePillReachesTheWaylandWindowThere)
{
    ASSERT_TRUE(startProgram()) << program->ending().toStdString();
    // The terminal beneath holds the keyboard: three lines of one long word.
    ASSERT_TRUE(moveTo(QPoint(screen.center().x(), screen.height() * 3 / 4)));
    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("1"),
            QString(3 * screen.width() / 6, u'x')}));
    const QPoint belowPill(screen.center().x(), 50);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return anyAlong(belowPill, 40, [&](QPoint p) { return isBlack(p); }); }))
        << "the text reaches below the pill";
    ASSERT_FALSE(anyAlong(belowPill, 40, [&](QPoint p) { return isRed(p); }));
    ASSERT_TRUE(moveOnTo(belowPill));
    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"),
        {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
            QStringLiteral("80"), QStringLiteral("1")}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return anyAlong(belowPill, 40, [&](QPoint p) { return isRed(p); }); }))
        << "the terminal selected its text";
    EXPECT_TRUE(isBlack(pill())) << "the pill still shows";
}

// The clipboard history, opened from the notch's menu, cannot take the
// keyboard from the Wayland desktop: letters typed go to the terminal in
// front, and the history says so where its search field would be.
TEST_F(XWaylandDisplayTest, TheClipboardHistorySaysThatTypingCannotReachIt)
{
    // A click, not a hover, opens the notch, which leaves the pill to the menu.
    qputenv("QT_LOGGING_RULES", "larkspire.feature.clipboard.info=true");
    const bool started = startProgram(
        QStringLiteral(R"("settings.notch.gestures.expandInteraction":{"type":"string","value":"click"})"));
    qunsetenv("QT_LOGGING_RULES");
    ASSERT_TRUE(started) << program->ending().toStdString();
    ASSERT_TRUE(moveTo(pill()));
    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("3")}));
    QList<QRect> menus;
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !(menus = otherWindows()).isEmpty(); }))
        << program->ending().toStdString();
    // Its second entry, after "Customize Home…", below the menu's padding of 4; entries are 26 high.
    const QPoint entry(menus.front().center().x(), menus.front().top() + 4 + 26 + 13);
    ASSERT_TRUE(moveOnTo(entry));
    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isOpen(); })) << program->ending().toStdString();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return program->output().contains("cannot take the keyboard"); }))
        << program->ending().toStdString();
    // The letters go to the terminal, at the start of its first line, in cells
    // 7 pixels wide from x = 4: the second and third show grey strokes, and the
    // block cursor moves on to the fourth.
    const QPoint letters(18, 35);
    const QPoint fourthCell(28, 36);
    const auto typed
        = [&] { return isBlack(fourthCell) && anyAlong(letters, 14, [&](QPoint p) { return !isWhite(p); }); };
    ASSERT_FALSE(anyAlong(letters, 14, [&](QPoint p) { return !isWhite(p); })) << "the line is empty";
    ASSERT_FALSE(isBlack(fourthCell));
    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("www")}));
    EXPECT_TRUE(TestDisplay::waitUntil(typed));
    EXPECT_TRUE(isOpen()) << "the history stays open";
}

} // namespace
} // namespace larkspire
