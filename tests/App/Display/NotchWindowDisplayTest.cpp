#include "App/AppDelegate.h"
#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/Linux/FileUserDefaults.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QRasterWindow>
#include <QScreen>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// An expandable live activity, 400 × 200 when expanded.
class ExpandableContent final : public NotchContentProtocol {
public:
    QString id() const override { return QStringLiteral("test.expandable"); }
    bool isExpandable() const override { return true; }
    QSizeF size(double w, double h) const override { return {w + 60, h}; }
    QSizeF expandedSize(double, double) const override { return {400, 200}; }
    NotchViewDescription makeView() const override { return {}; }
};

class PressRecorder : public QRasterWindow {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void paintEvent(QPaintEvent*) override { }
};

bool xdotool(const QStringList& arguments)
{
    return TestDisplay::run(QStringLiteral("xdotool"), arguments);
}

bool clickAt(QPoint point)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
        QStringLiteral("click"), QStringLiteral("1")});
}

class NotchWindowDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestDisplay::isAvailable()) {
            GTEST_SKIP() << TestDisplay::skipReason();
        }
        qputenv("XDG_DATA_HOME", folder.file(QStringLiteral("data")).toLocal8Bit());
        defaults = std::make_unique<FileUserDefaults>(folder.file(QStringLiteral("defaults.json")), QStringList());
        // The walk-through would cover the notch.
        defaults->setValue(QStringLiteral("settings.general.hasSeenOnboarding"), true);
        delegate = std::make_unique<AppDelegate>(*defaults, false);
        delegate->applicationDidFinishLaunching();
        ASSERT_NE(delegate->window(), nullptr);
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return delegate->window()->isExposed(); }));
    }

    void TearDown() override
    {
        if (delegate) {
            delegate->applicationWillTerminate();
        }
    }

    NotchViewModel& viewModel() { return delegate->container().notchViewModel(); }

    void expandTestContent()
    {
        viewModel().send(NotchState::showLiveActivity(std::make_shared<ExpandableContent>()));
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return viewModel().notchModel().liveActivityContent != nullptr; }));
        ASSERT_TRUE(viewModel().engine().presentExpanded(QStringLiteral("test.expandable")));
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return viewModel().notchModel().isLiveActivityExpanded; }));
    }

    testing::TemporaryFolder folder;
    std::unique_ptr<FileUserDefaults> defaults;
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(NotchWindowDisplayTest, SitsAtTheTopCentreOfTheScreenOnePointAboveItsEdge)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(delegate->window()->size(), QSize(1000, 1000));
    EXPECT_TRUE(TestDisplay::waitUntil([&] {
        return delegate->window()->position() == QPoint(screen.center().x() + 1 - 500, screen.top() - 1);
    })) << delegate->window()->position().x()
        << "," << delegate->window()->position().y();
}

TEST_F(NotchWindowDisplayTest, AClickBesideTheNotchReachesTheWindowBelow)
{
    PressRecorder below;
    below.setGeometry(400, 100, 800, 600);
    below.show();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return below.isExposed(); }));
    for (int attempt = 0; attempt < 3 && below.presses == 0; ++attempt) {
        ASSERT_TRUE(clickAt(below.mapToGlobal(QPoint(700, 500))));
        TestDisplay::waitUntil([&] { return below.presses > 0; }, 1000);
    }
    const int before = below.presses;
    ASSERT_GT(before, 0);
    // Inside the notch window's 1000 × 1000 area, well outside the notch.
    ASSERT_TRUE(clickAt(QPoint(600, 400)));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return below.presses == before + 1; }));
}

TEST_F(NotchWindowDisplayTest, OutsideClicksCollapseTheExpandedNotchButClicksOnItDoNot)
{
    expandTestContent();
    const std::optional<QRectF> notch = delegate->activeNotchScreenRect();
    ASSERT_TRUE(notch.has_value());
    // Let the grace period pass on the real clock, then click on the notch.
    QElapsedTimer grace;
    grace.start();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return grace.elapsed() > 400; }));
    ASSERT_TRUE(clickAt(notch->center().toPoint()));
    ASSERT_FALSE(TestDisplay::waitUntil([&] { return !viewModel().notchModel().isLiveActivityExpanded; }, 500));

    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("700"),
        QStringLiteral("click"), QStringLiteral("3")}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !viewModel().notchModel().isLiveActivityExpanded; }));
}

TEST_F(NotchWindowDisplayTest, AFullscreenWindowHidesTheLiveActivities)
{
    delegate->container().settingsViewModel().application().isNotchHiddenInFullscreenEnabled.set(true);
    PressRecorder fullscreen;
    fullscreen.setGeometry(100, 100, 400, 300);
    fullscreen.show();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return fullscreen.isExposed(); }));
    fullscreen.requestActivate();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return fullscreen.isActive(); }));
    EXPECT_FALSE(viewModel().isActivityPresentationHidden());

    ASSERT_TRUE(TestDisplay::run(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(fullscreen.winId()), QStringLiteral("-b"),
            QStringLiteral("add,fullscreen")}));
    // Fullscreen is judged whenever the window is framed again (active window,
    // desktop, screen or setting changes); the test frames it as those do.
    EXPECT_TRUE(TestDisplay::waitUntil([&] {
        delegate->updateWindowFrame();
        return viewModel().isActivityPresentationHidden();
    }));
}

TEST(SingleInstanceDisplayTest, ASecondStartDoesNotRunTwice)
{
    if (!TestDisplay::isAvailable()) {
        GTEST_SKIP() << TestDisplay::skipReason();
    }
    testing::TemporaryFolder folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LARKSPIRE_UNIT_TESTS"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.file(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.file(QStringLiteral("data")));
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return QFile::exists(folder.file(QStringLiteral("larkspire.lock"))); }));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("already running"));
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(10000));
}

} // namespace
} // namespace larkspire
