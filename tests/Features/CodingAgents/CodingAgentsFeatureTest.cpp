/*
 * Drives the coding-agents feature through a complete application container, from a line written
 * to a session log up to the content shown in the notch. The module watches log folders inside a
 * temporary home with real inotify events, so results arrive through the event loop and the test
 * waits for them with a time limit. A second test builds the notch content directly over the same
 * view model and settings, and checks its colours and sizes with no session present.
 */
#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/CodingAgents/CodingAgentNotchContent.h"
#include "Features/CodingAgents/CodingAgentsFeatureModule.h"
#include "Features/CodingAgents/CodingAgentsViewModel.h"
#include "Platform/Linux/InotifyFileTreeWatching.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The list is filled with push_back because its elements are unique pointers, which cannot be
// copied out of an initializer list. Both roots lie under the given home, so the user's own logs
// are not read.
FeatureModuleList codingAgentsModules(const QString& home)
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<CodingAgentsFeatureModule>(
        [] { return CodingAgentsPlatform {std::make_unique<InotifyFileTreeWatching>(0.05), nullptr}; },
        CodingAgentsFeatureModule::Roots {
            home + QStringLiteral("/.claude/projects"), home + QStringLiteral("/.codex/sessions")}));
    return modules;
}

class CodingAgentsFeatureTest : public ::testing::Test {
protected:
    CodingAgentsFeatureModule& feature()
    {
        // The container holds just the one module from codingAgentsModules, so the front one is
        // the feature; casting to a reference throws if it is of another type.
        return dynamic_cast<CodingAgentsFeatureModule&>(*container.features().modules().front());
    }
    NotchContentPointer liveActivity() { return container.notchViewModel().notchModel().liveActivityContent; }
    // Each call opens, appends and closes the file, so the whole line with its newline is on disk
    // on return. A failed open ends only this helper, and the test then fails at its next wait.
    void appendLog(const QByteArray& line)
    {
        QDir().mkpath(QFileInfo(log).path());
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(line + '\n');
    }
    static QByteArray stampNow() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8(); }

    // The order of these members matters: the container is built from the home's path and the
    // defaults, and is destroyed before them.
    testing::TemporaryFolder home;
    QString log = home.file(QStringLiteral(".claude/projects/app/session.jsonl"));
    testing::InMemoryUserDefaults defaults;
    AppContainer container {defaults, true, std::nullopt, codingAgentsModules(home.path())};
};

TEST_F(CodingAgentsFeatureTest, ALineAppendedToALogPutsTheSessionInTheNotch)
{
    EXPECT_TRUE(container.features().problems().isEmpty());
    ASSERT_EQ(container.featureServices().codingAgents, feature().viewModel());
    container.notchEventCoordinator();
    // The project folder exists before watching starts, so the creation of the log itself is the
    // first change to be noticed.
    QDir().mkpath(QFileInfo(log).path());
    // Watching starts before the first scan, so the line is found whenever the monitor's queue gets to its start.
    feature().viewModel()->startMonitoring();

    appendLog(R"({"type":"user","timestamp":")" + stampNow() + R"(","message":{"content":"Ship it"}})");
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivity() != nullptr; }, 5000));
    EXPECT_EQ(liveActivity()->id(), QStringLiteral("codingAgents.session"));
    EXPECT_EQ(liveActivity()->priority(), 7);
    // The log lies under the Claude root, so this is the outline of a Claude Code session; without
    // a session the other test sees orange.
    EXPECT_EQ(liveActivity()->strokeColor(), QColor::fromRgbF(0.85f, 0.47f, 0.34f, 0.35f));
    EXPECT_EQ(liveActivity()->expandedSize(100, 30), QSizeF(390, 158));
    EXPECT_EQ(liveActivity()->makeExpandedView().properties.value(QStringLiteral("showsHomeButton")), QVariant(true));

    // A finished turn outranks every built-in priority, whatever the user's level.
    defaults.setValue(
        QStringLiteral("settings.notch.priorityOverrides"), QVariantMap {{QStringLiteral("codingAgent"), 0}});
    // The override is read on each request: the same content, at 7 a moment ago, now reports 0
    // without a new log line.
    EXPECT_EQ(liveActivity()->priority(), 0);
    appendLog(R"({"type":"assistant","timestamp":")" + stampNow()
        + R"(","message":{"stop_reason":"end_turn","content":[{"type":"text"}]}})");
    // The activity is tested for null first, since the wait asks again and again while the content
    // may be replaced.
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivity() && liveActivity()->priority() == 11; }, 5000));

    // Switched off, a start shows nothing; the stop still hides.
    container.settingsViewModel().mediaAndFiles().isCodingAgentsLiveActivityEnabled.set(false);
    feature().viewModel()->stopMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivity() == nullptr; }, 5000));
    feature().viewModel()->startMonitoring();
    appendLog(R"({"type":"user","timestamp":")" + stampNow() + R"(","message":{"content":"Again"}})");
    // Waiting for the model to hold the session gives the check below its meaning: the notch is
    // empty although a session is known, not because the log is still unread.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !feature().viewModel()->sessions().isEmpty(); }, 5000));
    EXPECT_EQ(liveActivity(), nullptr);
    feature().viewModel()->stopMonitoring();
}

TEST_F(CodingAgentsFeatureTest, TheOutlineFollowsTheAgentAndTheDefaultStroke)
{
    CodingAgentNotchContent content(*feature().viewModel(), container.settingsViewModel(), defaults);
    // The colour made from the number is opaque, so the transparency is set separately.
    QColor orange = QColor::fromRgb(0xFF9500);
    orange.setAlphaF(0.35f);
    EXPECT_EQ(content.strokeColor(), orange);
    // The content reads its settings when asked, so the same object changes its outline here and
    // its home button below.
    container.settingsViewModel().application().isDefaultActivityStrokeEnabled.set(true);
    QColor white = Qt::white;
    white.setAlphaF(0.2f);
    EXPECT_EQ(content.strokeColor(), white);
    EXPECT_EQ(content.expandedDynamicIslandSize(100, 30), QSizeF(400, 176));
    EXPECT_EQ(content.expandedDynamicIslandCornerRadius(30), 28);
    EXPECT_EQ(content.cornerRadius(10), (NotchCornerRadii {6, 10}));
    container.settingsViewModel().homePage().isHomePageLiveActivityEnabled.set(false);
    EXPECT_EQ(content.makeExpandedView().properties.value(QStringLiteral("showsHomeButton")), QVariant(false));
}

} // namespace
} // namespace larkspire
