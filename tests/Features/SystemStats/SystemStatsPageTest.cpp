/*
 * Drives the system stats page end to end: counters written to a temporary folder are read by the
 * feature module, sampled by its view model and read back from the QML items as text, colour and
 * geometry. The fixture puts the module into an AppContainer, whose settings store is where the
 * tests switch cards and change the interval. A living page is what keeps the view model sampling,
 * so a test makes the page first, then steps the counters and polls the items until a later sample
 * shows. The graph's point arithmetic is checked on its own, without a page.
 */
#include "App/AppContainer.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/HomePageSettingsStore.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/SystemStats/SystemStatsFeatureModule.h"
#include "Features/SystemStats/SystemStatsPageModel.h"
#include "Features/SystemStats/SystemStatsViewModel.h"
#include "Platform/Linux/DesktopApplicationActivator.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/NotchViews.h"
#include "Support/QuickItems.h"
#include "Support/TemporaryFolder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Creates the parent folders first, since a path may lie in a subfolder such as applications/. The
// file is closed on return, so the contents are on disk for the next reader. A failed ASSERT
// leaves this helper only; the calling test runs on, marked as failed.
void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// /proc's two files with counters whose step from the base gives `cpu` percent
// (in tenths), and memory `used` per mille of 1,000,000 kB.
class StatsFixture {
public:
    StatsFixture() { setCpu(0, 1000); }
    // Steps add to running totals because load is the ratio between two readings, not a level.
    // With steps that sum to 1000, the busy step is the load in tenths of a percent: setCpu(250,
    // 750) reads as 250 / 1000 = 25.0%.
    void setCpu(int busyStep, int idleStep)
    {
        busy_ += busyStep;
        idle_ += idleStep;
        writeFile(folder.file(QStringLiteral("stat")),
            QStringLiteral("cpu  %1 0 0 %2 0 0 0 0 0 0\n").arg(busy_).arg(idle_).toLatin1());
    }
    void setMemoryPerMille(int used)
    {
        writeFile(folder.file(QStringLiteral("meminfo")),
            QStringLiteral("MemTotal: 1000000 kB\nMemAvailable: %1 kB\n").arg((1000 - used) * 1000).toLatin1());
    }

    testing::TemporaryFolder folder;

private:
    qint64 busy_ = 1000;
    qint64 idle_ = 1000;
};

// The members are built before the constructor body runs, so the module already exists when memory
// and the interval are set; both are in place before a test makes its first page.
class SystemStatsPageTest : public ::testing::Test {
protected:
    SystemStatsPageTest()
    {
        QmlModuleImports::addTo(engine);
        stats.setMemoryPerMille(500);
        // Half a second is the shortest interval the view model accepts, which fits about six
        // samples into the 3000 ms waits below.
        settings().systemStatsRefreshInterval.set(0.5);
    }
    FeatureModuleList modules()
    {
        // A system monitor of the test's own, found through XDG_DATA_DIRS, that leaves a marker.
        const QString script = applications.file(QStringLiteral("monitor.sh"));
        writeFile(script, QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker()).toUtf8());
        // The desktop entry's Exec names the script itself, so it must be executable.
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        writeFile(applications.file(QStringLiteral("applications/gnome-system-monitor.desktop")),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=System Monitor\nExec=%1\n").arg(script).toUtf8());
        qputenv("XDG_DATA_DIRS", applications.path().toUtf8());
        FeatureModuleList list;
        // Pushed rather than listed in braces: an initializer list would have to copy the
        // unique_ptr.
        list.push_back(std::make_unique<SystemStatsFeatureModule>(
            std::make_unique<DesktopApplicationActivator>(), stats.folder.path()));
        return list;
    }
    SystemStatsFeatureModule& feature()
    {
        // The reference cast throws std::bad_cast if the first module is of another type, instead
        // of handing out a null.
        return dynamic_cast<SystemStatsFeatureModule&>(*container.features().modules().front());
    }
    HomePageSettingsStore& settings() { return container.settingsViewModel().homePage(); }
    QString marker() const { return applications.file(QStringLiteral("opened")); }
    std::unique_ptr<QQuickItem> page()
    {
        QString error;
        auto view = testing::createNotchView(engine, feature().homePage()->view(), {440, 120}, &error);
        // EXPECT, because ASSERT can't be used in a function that returns a value. The result may
        // therefore be null, and callers check it before use.
        EXPECT_NE(view, nullptr) << error.toStdString();
        return view;
    }
    static QString text(QQuickItem* view, const char* name)
    {
        QQuickItem* item = testing::findItem(view, QLatin1String(name));
        // A missing item gives a text that no expectation matches, so the test fails with a
        // readable message instead of dereferencing null.
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    static QColor colour(QQuickItem* view, const char* name)
    {
        return testing::findItem(view, QLatin1String(name))->property("color").value<QColor>();
    }

    StatsFixture stats;
    testing::TemporaryFolder applications;
    QQmlEngine engine;
    testing::InMemoryUserDefaults defaults;
    // Must stay the last member: its initializer calls modules(), which uses stats and
    // applications, and it holds on to defaults. Being last, it is also destroyed first, while the
    // engine and the folders still exist.
    AppContainer container {defaults, true, std::nullopt, modules()};
};

TEST_F(SystemStatsPageTest, TheCardsShowTheLevelsInTheirColoursWithAPointUnderAFrenchLocale)
{
    // French writes a decimal comma, so a text formatted with the default locale would show 39,9%.
    // The locale is changed before the page is made, so that the first texts are covered too.
    const QLocale previous;
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    EXPECT_EQ(feature().homePage()->page, QStringLiteral("systemStats"));
    const std::unique_ptr<QQuickItem> view = page();
    ASSERT_NE(view, nullptr);
    SystemStatsViewModel& model = *feature().viewModel();
    EXPECT_TRUE(model.isMonitoring()) << "a page on screen samples";
    // Amounts are in binary units: 1,000,000 kB is about 0.95 GB and half of it about 0.48, shown
    // as 1.0 and 0.5.
    EXPECT_EQ(text(view.get(), "systemStatsMemoryAmount"), QStringLiteral("0.5 / 1.0 GB"));
    EXPECT_EQ(testing::shownLocalisationKeys(view.get()), QStringList());

    struct LevelCase {
        int busy; // tenths of a percent
        const char* text;
        const char* colour;
    };
    // Both sides of each colour limit: 39.9 is still green and 40.0 orange, 74.9 still orange and
    // 75.0 red.
    for (const LevelCase& c : {LevelCase {399, "39.9%", "#34c759"}, LevelCase {400, "40.0%", "#ff9500"},
             LevelCase {749, "74.9%", "#ff9500"}, LevelCase {750, "75.0%", "#ff3b30"}}) {
        // The wait of the previous round has let a sample take in the earlier step, so the next
        // sample measures this step alone.
        stats.setCpu(c.busy, 1000 - c.busy);
        stats.setMemoryPerMille(c.busy);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return text(view.get(), "systemStatsCPUValue") == QLatin1String(c.text); }, 3000))
            << c.text << " shows " << text(view.get(), "systemStatsCPUValue").toStdString();
        EXPECT_EQ(colour(view.get(), "systemStatsCPUValue").name(), QLatin1String(c.colour)) << c.text;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return text(view.get(), "systemStatsMemoryValue") == QLatin1String(c.text); }, 3000));
        EXPECT_EQ(colour(view.get(), "systemStatsMemoryValue").name(), QLatin1String(c.colour)) << c.text;
    }
    QLocale::setDefault(previous);
}

TEST_F(SystemStatsPageTest, TheSwitchesHideTheCardsAndTheIntervalReachesTheSamplerAtOnce)
{
    const std::unique_ptr<QQuickItem> view = page();
    ASSERT_NE(view, nullptr);
    QQuickItem* cpu = testing::findItem(view.get(), QStringLiteral("systemStatsCPUCard"));
    QQuickItem* memory = testing::findItem(view.get(), QStringLiteral("systemStatsMemoryCard"));
    settings().isSystemStatsCPUGraphEnabled.set(false);
    EXPECT_FALSE(cpu->isVisible());
    EXPECT_TRUE(memory->isVisible());
    settings().isSystemStatsMemoryGraphEnabled.set(false);
    EXPECT_FALSE(memory->isVisible());

    EXPECT_EQ(feature().viewModel()->interval(), 0.5);
    settings().systemStatsRefreshInterval.set(3.2);
    // Rounded to the nearest half second: 3.2 lies closer to 3.0 than to 3.5.
    EXPECT_EQ(feature().viewModel()->interval(), 3.0);
    // One reset brings back both cards and the default interval of 1.5 s.
    container.settingsViewModel().reset(SystemStatsFeatureModule::resetGroup);
    EXPECT_TRUE(cpu->isVisible());
    EXPECT_TRUE(memory->isVisible());
    EXPECT_EQ(feature().viewModel()->interval(), 1.5);
}

TEST_F(SystemStatsPageTest, TheCardsSitAtTheBottomEdgeToEdgeAtMostSeventyFiveTallInsideTheirPadding)
{
    QString error;
    // Made at 220 rather than the 120 of page(), so there is more height than the cards may take
    // and their upper limit shows.
    const auto view = testing::createNotchView(engine, feature().homePage()->view(), {440, 220}, &error);
    ASSERT_NE(view, nullptr) << error.toStdString();
    // Layouts lay out in a window's polish.
    QQuickWindow window;
    window.resize(440, 220);
    // Sets the visual parent only; the unique_ptr still owns the view.
    view->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QQuickItem* cpu = testing::findItem(view.get(), QStringLiteral("systemStatsCPUCard"));
    QQuickItem* memory = testing::findItem(view.get(), QStringLiteral("systemStatsMemoryCard"));
    ASSERT_NE(cpu, nullptr);
    ASSERT_NE(memory, nullptr);
    // A height above zero tells that the polish has run; geometry read earlier would be that of an
    // unfinished layout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cpu->height() > 0; }, 3000));
    for (QQuickItem* card : {cpu, memory}) {
        const QRectF frame = card->mapRectToItem(view.get(), card->boundingRect());
        // 95 is 75 of content plus 20 of padding. In a view 220 high the card then spans 125 to
        // 220.
        EXPECT_EQ(frame.height(), 95) << card->objectName().toStdString();
        EXPECT_EQ(frame.bottom(), 220) << card->objectName().toStdString();
    }
    EXPECT_EQ(cpu->mapToItem(view.get(), QPointF()).x(), 0);
    EXPECT_EQ(memory->mapToItem(view.get(), QPointF(memory->width(), 0)).x(), 440);
    // Both x values are relative to the cards' parent, so their difference is the gap between the
    // cards.
    EXPECT_EQ(memory->x() - (cpu->x() + cpu->width()), 8);
    // The graph sits at the bottom of the content, 10 above the card's edge.
    QQuickItem* graph = testing::findItem(cpu, QStringLiteral("systemStatsGraph"));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->mapToItem(cpu, QPointF(0, graph->height())).y(), 85);

    // Less room than that: the cards take what there is.
    view->setHeight(80);
    // 80 is below the limit of 95, so the card fills the whole height.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cpu->height() == 80; }, 3000)) << cpu->height();
    // The window is declared after the view and so destroyed before it; the view leaves its scene
    // first.
    view->setParentItem(nullptr);
}

TEST_F(SystemStatsPageTest, LeavingThePageStopsSamplingAndACardClickOpensTheSystemMonitor)
{
    std::unique_ptr<QQuickItem> view = page();
    ASSERT_NE(view, nullptr);
    feature().pageModel()->openActivityMonitor();
    // The monitor runs as a process of its own, so its marker turns up some time after the call
    // returns.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QFile::exists(marker()); }, 5000));
    view.reset();
    EXPECT_FALSE(feature().viewModel()->isMonitoring());
}

// A quick collapse and reopen makes the new page before the leaving one is destroyed.
TEST_F(SystemStatsPageTest, SamplingRunsWhileAnyPageIsOnScreenWhateverTheOrderPagesComeAndGo)
{
    SystemStatsViewModel& model = *feature().viewModel();
    std::unique_ptr<QQuickItem> leaving = page();
    ASSERT_NE(leaving, nullptr);
    std::unique_ptr<QQuickItem> coming = page();
    ASSERT_NE(coming, nullptr);
    // The old page goes after the new one has come. If its end simply switched sampling off, the
    // page still on screen would freeze.
    leaving.reset();
    EXPECT_TRUE(model.isMonitoring()) << "the page on screen still samples";
    stats.setCpu(250, 750);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text(coming.get(), "systemStatsCPUValue") == u"25.0%"; }, 3000))
        << text(coming.get(), "systemStatsCPUValue").toStdString();
    coming.reset();
    EXPECT_FALSE(model.isMonitoring()) << "no page, no sampling";

    // Sampling must also start again after it has stopped completely.
    std::unique_ptr<QQuickItem> again = page();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(model.isMonitoring());
}

// The expected heights fit y = height * (0.9 - 0.8 * value / scale), where scale is the largest
// value but at least 20. For 10 in a height of 28 the scale is 20, giving 28 * 0.5 = 14; for 80 it
// is 80, giving 28 * 0.1 = 2.8. A tenth of the height thus stays free above and below.
TEST(SystemStatsGraphTest, PointsFillTheAreaScaledToTheLargestValueOrTwenty)
{
    const QSizeF size(140, 28);
    // One value makes no line, so there are no points.
    EXPECT_TRUE(SystemStatsPageModel::normalizedPoints({42}, size).isEmpty());
    const auto flat = SystemStatsPageModel::normalizedPoints(QList<double>(15, 0.0), size);
    ASSERT_EQ(flat.size(), 15);
    EXPECT_EQ(flat.first(), QPointF(0, 28 * 0.9));
    EXPECT_EQ(flat.last(), QPointF(140, 28 * 0.9));
    EXPECT_DOUBLE_EQ(SystemStatsPageModel::normalizedPoints({0, 10}, size).last().y(), 14);
    EXPECT_NEAR(SystemStatsPageModel::normalizedPoints({0, 40, 80}, size).last().y(), 2.8, 1e-9);
    // Points are spread evenly over the width: the middle one of three lies at 140 / 2.
    EXPECT_DOUBLE_EQ(SystemStatsPageModel::normalizedPoints({0, 40, 80}, size)[1].x(), 70);
}

} // namespace
} // namespace larkspire
