/*
 * Checks what the application's container builds, when it builds it and what it passes on from
 * stored settings, the desktop and its feature modules. The container tests give it a defaults
 * file and a database path in a temporary folder, ask it for one service and look at that
 * service's state. The folder is declared before the defaults and the container, so the files
 * outlive the objects that use them. Two small feature modules, the second holding a reference to
 * the first, make the order in which modules end visible.
 */
#include "App/AppContainer.h"
#include "Core/Data/LocalDataStore.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Smart/PriorityEngine.h"
#include "Foundation/PassthroughSubject.h"
#include "Platform/Linux/FileUserDefaults.h"

#include "Support/FakeSettingsPortal.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A feature whose construction builds a service the next one uses.
class ServiceFeature final : public FeatureModule {
public:
    QString name() const override { return QStringLiteral("Service"); }
    // Only registers the step; the string exists once the container has run it. Until then
    // service() answers null.
    void declareConstruction(FeatureConstruction& construction) override
    {
        construction.add(QStringLiteral("serviceFeature"),
            [this](FeatureEnvironment&) { service_ = std::make_unique<QString>(QStringLiteral("running")); });
    }
    const QString* service() const { return service_.get(); }

private:
    std::unique_ptr<QString> service_;
};

// A feature made of the one before it, which uses its service once more as it ends.
class UsingFeature final : public FeatureModule {
public:
    // Both references are used again in the destructor, so the service feature and the list have
    // to outlive this object.
    UsingFeature(const ServiceFeature& service, QStringList& seenAtTheEnd) : service_(service), seen_(seenAtTheEnd) { }
    // Records what the service says at the moment this feature ends: "running" if it was built,
    // "none" if its construction step never ran.
    ~UsingFeature() override { seen_.append(service_.service() ? *service_.service() : QStringLiteral("none")); }
    QString name() const override { return QStringLiteral("Using"); }

private:
    const ServiceFeature& service_;
    QStringList& seen_;
};

TEST(AppContainerTest, AnExplicitTestFlagWinsOverTheRunner)
{
    // The runner is present here too, so a false answer shows that the given value was taken and
    // the detection passed over.
    EXPECT_FALSE(AppContainer::resolveTestFlag(false));
    EXPECT_TRUE(AppContainer::resolveTestFlag(true));
    // Under the test runner the flag is on when nothing is given.
    EXPECT_TRUE(AppContainer::resolveTestFlag(std::nullopt));
}

TEST(AppContainerTest, ADatabaseThatCannotOpenIsTriedOnceAndItsErrorKept)
{
    testing::TemporaryFolder folder;
    FileUserDefaults defaults(folder.file(QStringLiteral("defaults.json")), {});
    const QString notADatabase = folder.file(QStringLiteral("history.sqlite"));
    QFile file(notADatabase);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A page's worth of bytes without SQLite's header: the file exists and can be read, but it is
    // no database, so opening it has to fail.
    file.write(QByteArray(4096, 'x'));
    file.close();

    AppContainer container(defaults, true, notADatabase);
    EXPECT_EQ(container.localDataStore(), nullptr);
    ASSERT_TRUE(container.localDataStoreInitializationError().has_value());
    // The file stays as it was, and a second read does not try again.
    EXPECT_EQ(QFileInfo(notADatabase).size(), 4096);
    // With the bad file gone, another attempt could succeed and would leave a new file at this
    // path. The null answer and the missing file together show that the first failure is
    // remembered.
    QFile::remove(notADatabase);
    EXPECT_EQ(container.localDataStore(), nullptr);
    EXPECT_FALSE(QFile::exists(notADatabase));
}

TEST(AppContainerTest, BuildsTheDatabaseOnceOnFirstUse)
{
    testing::TemporaryFolder folder;
    FileUserDefaults defaults(folder.file(QStringLiteral("defaults.json")), {});
    AppContainer container(defaults, true, folder.file(QStringLiteral("history.sqlite")));
    LocalDataStore* store = container.localDataStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(container.localDataStore(), store);
    EXPECT_FALSE(container.localDataStoreInitializationError().has_value());
    // No retention was stored in these defaults, so this is the value used without one.
    EXPECT_EQ(store->retentionLimit(), 50);
}

// The session bus of this test process is a bus of its own, whose settings
// portal says the desktop turned animations off and then on again.
TEST(AppContainerTest, TheEngineAnimatesAsTheDesktopsMotionSettingSays)
{
    testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    testing::FakeSettingsPortal portal(bus.address());
    ASSERT_TRUE(portal.isRunning()) << portal.failure().toStdString();
    const QString interfaceSettings = QStringLiteral("org.gnome.desktop.interface");
    // Set before the container exists, so that the desktop already asks for no animations when the
    // container first reads the setting.
    ASSERT_TRUE(portal.setSetting(interfaceSettings, QStringLiteral("enable-animations"), false));
    // Has to come before anything in this process uses the session bus: Qt keeps the shared
    // connection it makes first and would not look at a later address.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());

    testing::TemporaryFolder folder;
    FileUserDefaults defaults(folder.file(QStringLiteral("defaults.json")), {});
    AppContainer container(defaults, true, folder.file(QStringLiteral("history.sqlite")));
    MotionPreferences& motion = container.motionPreferences();
    QSignalSpy changes(&motion, &MotionPreferences::reduceMotionChanged);
    // The portal's answer arrives through the event loop, which this wait runs. It returns at the
    // first change and fails after ten seconds.
    ASSERT_TRUE(changes.wait(10000));
    // Read from the notch's view model and not from the preferences, so it shows that the change
    // travelled on to the animations.
    EXPECT_TRUE(container.notchViewModel().animations().isReduced);

    ASSERT_TRUE(portal.setSetting(interfaceSettings, QStringLiteral("enable-animations"), true));
    ASSERT_TRUE(changes.wait(10000));
    EXPECT_FALSE(container.notchViewModel().animations().isReduced);
}

TEST(AppContainerTest, TheStoredRetentionIsHeldToOneToFiveHundredBeforeItIsNarrowed)
{
    // The last two pairs tell the order of the steps apart. Narrowed to 32 bits first, 2^32 + 3
    // and -2^32 + 3 would both become 3, which is within the range; held to the range first, they
    // become 500 and 1.
    const QList<std::pair<qint64, int>> cases {
        {0, 1}, {-7, 1}, {500, 500}, {501, 500}, {(qint64(1) << 32) + 3, 500}, {-(qint64(1) << 32) + 3, 1}};
    for (const auto& [stored, limit] : cases) {
        // A new folder for each case, so neither the stored value nor the database of one reaches
        // the next.
        testing::TemporaryFolder folder;
        FileUserDefaults defaults(folder.file(QStringLiteral("defaults.json")), {});
        defaults.setValue(QStringLiteral("settings.smart.clipboard.retention"), stored);
        AppContainer container(defaults, true, folder.file(QStringLiteral("history.sqlite")));
        ASSERT_NE(container.localDataStore(), nullptr);
        EXPECT_EQ(container.localDataStore()->retentionLimit(), limit) << stored;
    }
}

TEST(AppContainerTest, TheCoordinatorIsBuiltOnceAndFollowsTheContentPriorities)
{
    testing::TemporaryFolder folder;
    FileUserDefaults defaults(folder.file(QStringLiteral("defaults.json")), {});
    AppContainer container(defaults, true, folder.file(QStringLiteral("history.sqlite")));
    // The coordinator is a QObject child of the container, so the search finds nothing until the
    // first request builds it, and then finds that same object.
    EXPECT_EQ(container.findChild<NotchEventCoordinator*>(), nullptr);
    NotchEventCoordinator& coordinator = container.notchEventCoordinator();
    EXPECT_EQ(&container.notchEventCoordinator(), &coordinator);
    EXPECT_EQ(container.findChild<NotchEventCoordinator*>(), &coordinator);

    // Changed after the coordinator was built and without a further call to it: the new priority
    // has to reach the engine by itself, where 20 for the timer becomes the weight 1.0.
    container.settingsViewModel().application().setNotchContentPriority(20, NotchContentPriority::Key::timer);
    EXPECT_DOUBLE_EQ(container.priorityEngine().userPreferenceWeights().value(ModuleID::timer), 1.0);
}

TEST(AppContainerTest, FinishingTheWalkThroughReplaysWhatTheCoordinatorHeldBack)
{
    testing::TemporaryFolder folder;
    FileUserDefaults defaults(folder.file(QStringLiteral("defaults.json")), {});
    AppContainer container(defaults, true, folder.file(QStringLiteral("history.sqlite")));
    PassthroughSubject<int> events;
    int replays = 0;
    NotchEventCoordinator& coordinator = container.notchEventCoordinator();
    // The first closure takes the event and does nothing; only the second, which runs for a
    // replay, is counted.
    coordinator.routeDeferred(events, [](const int&) {}, [&replays] { ++replays; });

    // Held back: the walk-through is on screen while the event arrives.
    container.onboardingHandler().presentResumedStep();
    // The step appears through the event loop. Sending the event before the walk-through is active
    // would not test the holding back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return container.onboardingHandler().isOnboardingActive(); }));
    events.send(1);
    EXPECT_EQ(replays, 0);
    container.onboardingHandler().finish();
    EXPECT_EQ(replays, 1);
}

TEST(AppContainerTest, PermissionTestsAreTheDesktopsOnesAndTheNeverGrantingTwinsUnderTests)
{
    testing::TemporaryFolder folder;
    FileUserDefaults defaults(folder.file(QStringLiteral("defaults.json")), {});
    for (const bool underTests : {false, true}) {
        // The container lives for one pass only, so the second one starts after the first has let
        // go of the same defaults and database.
        AppContainer container(defaults, underTests, folder.file(QStringLiteral("history.sqlite")));
        // Linux keeps no permission of its own over these: granted outside tests.
        EXPECT_EQ(container.fullDiskAccess().hasPermission(), !underTests);
        EXPECT_EQ(container.accessibilityTrust().isProcessTrusted(), !underTests);
    }
}

TEST(AppContainerTest, TheFeatureModulesEndLastFirstSoALaterOneStillReachesWhatAnEarlierOneBuilt)
{
    testing::TemporaryFolder folder;
    FileUserDefaults defaults(folder.file(QStringLiteral("defaults.json")), {});
    QStringList seenAtTheEnd;
    {
        auto service = std::make_unique<ServiceFeature>();
        // The reference stays good after the moves below: moving a unique_ptr hands over the
        // pointer, and the feature itself stays where it is in memory.
        auto user = std::make_unique<UsingFeature>(*service, seenAtTheEnd);
        FeatureModuleList modules;
        modules.push_back(std::move(service));
        modules.push_back(std::move(user));
        // Declared in an inner scope so that the container and its modules end before the check,
        // while the list they write to lives on.
        AppContainer container(defaults, true, folder.file(QStringLiteral("history.sqlite")), std::move(modules));
        ASSERT_EQ(container.features().modules().size(), 2U);
    }
    // One entry, "running": the using feature ended once, while the service still existed. Ending
    // the modules in list order would have freed the service first and left that feature's
    // reference dangling.
    EXPECT_EQ(seenAtTheEnd, QStringList {QStringLiteral("running")});
}

} // namespace
} // namespace larkspire
