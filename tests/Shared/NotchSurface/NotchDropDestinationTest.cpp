#include "Shared/NotchSurface/NotchDropDestination.h"

#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Support/RecordingDropTargets.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace larkspire;
using larkspire::testing::RecordingDropTargets;

namespace {

class NotchDropDestinationTest : public ::testing::Test {
protected:
    larkspire::testing::TemporaryFolder folder;
    FileUserDefaults defaults {folder.file(QStringLiteral("defaults.json")), {}};
    MediaAndFilesSettingsStore settings {defaults};
    RecordingDropTargets targets;
    NotchDropTargeting* registered = &targets;
    NotchDropDestination destination {settings, [this] { return registered; }};
    const QList<QUrl> files {QUrl::fromLocalFile(QStringLiteral("/tmp/report.pdf"))};
};

} // namespace

TEST_F(NotchDropDestinationTest, WithoutRegisteredDropTargetsEveryDropIsRefused)
{
    registered = nullptr;
    EXPECT_FALSE(destination.acceptsDrops());
    EXPECT_FALSE(destination.drop(QStringLiteral("tray"), files));
    EXPECT_FALSE(destination.drop(QStringLiteral("airDrop"), files));
}

TEST_F(NotchDropDestinationTest, ADropTargetRegisteredLaterTakesDrops)
{
    registered = nullptr;
    ASSERT_FALSE(destination.acceptsDrops());
    registered = &targets;
    EXPECT_TRUE(destination.acceptsDrops());
    EXPECT_TRUE(destination.drop(QStringLiteral("tray"), files));
    ASSERT_EQ(targets.trayDrops.size(), 1);
    EXPECT_EQ(targets.trayDrops.front(), files);
}

struct ZoneCase {
    const char* name;
    DragAndDropActivityMode mode;
    bool isTrayEnabled;
    bool isAirDropEnabled;
    const char* zone;
    bool taken;
};

class NotchDropZoneTest : public NotchDropDestinationTest, public ::testing::WithParamInterface<ZoneCase> { };

TEST_P(NotchDropZoneTest, AZoneTakesFilesOnlyWhenTheModeShowsItAndItsSwitchIsOn)
{
    const ZoneCase& c = GetParam();
    settings.dragAndDropActivityMode.set(c.mode);
    settings.isTrayLiveActivityEnabled.set(c.isTrayEnabled);
    settings.isAirDropLiveActivityEnabled.set(c.isAirDropEnabled);
    const QString zone = QString::fromLatin1(c.zone);
    EXPECT_EQ(destination.drop(zone, files), c.taken);
    // A refused zone leaves the drop targets untouched.
    EXPECT_EQ(targets.trayDrops.size(), c.taken && zone == u"tray" ? 1 : 0);
    EXPECT_EQ(targets.airDropDrops.size(), c.taken && zone == u"airDrop" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Zones, NotchDropZoneTest,
    ::testing::Values(
        ZoneCase {"airDropModeRefusesTheTray", DragAndDropActivityMode::airDrop, true, true, "tray", false},
        ZoneCase {"airDropModeTakesAirDrop", DragAndDropActivityMode::airDrop, true, true, "airDrop", true},
        ZoneCase {"trayModeRefusesAirDrop", DragAndDropActivityMode::tray, true, true, "airDrop", false},
        ZoneCase {"combinedTakesTheTray", DragAndDropActivityMode::combined, true, false, "tray", true},
        ZoneCase {"combinedWithAirDropOffRefusesIt", DragAndDropActivityMode::combined, true, false, "airDrop", false},
        ZoneCase {"trayOffRefusesTheTray", DragAndDropActivityMode::combined, false, true, "tray", false},
        ZoneCase {"unknownZone", DragAndDropActivityMode::combined, true, true, "basket", false}),
    [](const ::testing::TestParamInfo<ZoneCase>& param) { return std::string(param.param.name); });

TEST_F(NotchDropDestinationTest, TheModeIsReadWhenTheFilesAreReleased)
{
    settings.dragAndDropActivityMode.set(DragAndDropActivityMode::combined);
    EXPECT_EQ(destination.mode(), QStringLiteral("combined"));
    // Changed while the drag is under way: the release is judged by the new mode.
    settings.dragAndDropActivityMode.set(DragAndDropActivityMode::airDrop);
    EXPECT_FALSE(destination.drop(QStringLiteral("tray"), files));
    EXPECT_TRUE(destination.drop(QStringLiteral("airDrop"), files));
}

TEST_F(NotchDropDestinationTest, FilesTheDropTargetsDoNotTakeAreRefused)
{
    targets.takesFiles = false;
    EXPECT_FALSE(destination.drop(QStringLiteral("tray"), files));
    EXPECT_FALSE(destination.drop(QStringLiteral("tray"), {}));
    EXPECT_EQ(targets.trayDrops.size(), 1);
}
