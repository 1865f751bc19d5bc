/*
 * Checks how files dragged onto the notch are accepted, matched to a zone and handed to the
 * registered drop targets. A drop has to pass several conditions: targets are registered, the mode
 * shows the zone, the zone's switch is on, there are local files, and the targets take them.
 * Recording targets show what got through, so a refusal can be told apart from a drop that was
 * delivered and then declined.
 */
#include "Shared/NotchSurface/NotchDropDestination.h"

#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Platform/DragPasteboard.h"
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
    // The targets are looked up through a callback, so a test can register or remove them after
    // the destination is built. Declared after the members it uses, the destination is also
    // destroyed before them.
    NotchDropDestination destination {settings, [this] { return registered; }};
    const QList<QUrl> files {QUrl::fromLocalFile(QStringLiteral("/tmp/report.pdf"))};
};

} // namespace

TEST_F(NotchDropDestinationTest, WithoutRegisteredDropTargetsEveryDropIsRefused)
{
    registered = nullptr;
    EXPECT_FALSE(destination.acceptsDrops());
    EXPECT_FALSE(destination.drop(QStringLiteral("tray"), files));
    // Both zones are tried, because the refusal comes from the missing targets and not from the
    // state of one zone.
    EXPECT_FALSE(destination.drop(QStringLiteral("airDrop"), files));
}

TEST_F(NotchDropDestinationTest, ADropTargetRegisteredLaterTakesDrops)
{
    registered = nullptr;
    ASSERT_FALSE(destination.acceptsDrops());
    registered = &targets;
    // The earlier refusal must not be remembered: the same destination takes drops as soon as the
    // callback returns targets.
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

// Adds the parameters to the plain fixture, so each case starts with its own settings file and
// empty recordings.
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
    // A drop that was taken must reach its own zone's target and not the other one. For the case
    // that takes the tray, this means 1 tray drop and 0 AirDrop drops.
    EXPECT_EQ(targets.airDropDrops.size(), c.taken && zone == u"airDrop" ? 1 : 0);
}

// The first three cases have both switches on, so the mode alone decides. The next three use the
// combined mode, so the zone's own switch decides: with AirDrop off the tray still takes files.
// The last shows that an unknown zone is refused even with everything on.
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
    // The combined mode would have taken this drop, so the refusal shows that the earlier mode was
    // not kept.
    EXPECT_FALSE(destination.drop(QStringLiteral("tray"), files));
    EXPECT_TRUE(destination.drop(QStringLiteral("airDrop"), files));
}

TEST_F(NotchDropDestinationTest, FilesTheDropTargetsDoNotTakeAreRefused)
{
    targets.takesFiles = false;
    EXPECT_FALSE(destination.drop(QStringLiteral("tray"), files));
    EXPECT_FALSE(destination.drop(QStringLiteral("tray"), {}));
    // Two refusals but one recorded drop: the files were offered and declined, while the empty
    // list never reached the targets.
    EXPECT_EQ(targets.trayDrops.size(), 1);
}

TEST_F(NotchDropDestinationTest, AMixedDragGivesItsLocalFilesAndATrayDragIsRefused)
{
    const QStringList uriList {QStringLiteral("text/uri-list")};
    const QList<QUrl> mixed {QUrl(QStringLiteral("https://example.org/a.png")), files.front()};
    // The web address is filtered out and the local file stays, so one usable file is enough for
    // the drag to be accepted.
    EXPECT_EQ(destination.fileURLs(mixed), files);
    EXPECT_TRUE(destination.accepts(uriList, mixed));
    EXPECT_TRUE(destination.drop(QStringLiteral("tray"), mixed));
    ASSERT_EQ(targets.trayDrops.size(), 1);
    EXPECT_EQ(targets.trayDrops.front(), files) << "only the file goes to the tray";

    EXPECT_FALSE(destination.accepts(uriList, {QUrl(QStringLiteral("https://example.org/a.png"))}));
    // The files alone would be accepted; the extra type marks a drag of tray items, and that is
    // what refuses it.
    EXPECT_FALSE(destination.accepts(
        {QStringLiteral("text/uri-list"), QString::fromLatin1(DragPasteboard::fileTrayItemType)}, files));
    registered = nullptr;
    EXPECT_FALSE(destination.accepts(uriList, files));
}

TEST_F(NotchDropDestinationTest, TheZoneUnderThePointerFollowsTheModesLayout)
{
    settings.dragAndDropActivityMode.set(DragAndDropActivityMode::combined);
    // A 390 by 148 surface: zones from y 46 to 136, AirDrop x 36 to 189, the tray x 201 to 354.
    EXPECT_EQ(destination.zoneAt(100, 100, 390, 148), QStringLiteral("airDrop"));
    // Both zones are 153 wide with 36 at either side and a gap of 12 between them: 36 + 153 = 189,
    // 189 + 12 = 201, 201 + 153 = 354. X 300 is in the tray, and x 195 below is in the gap.
    EXPECT_EQ(destination.zoneAt(300, 100, 390, 148), QStringLiteral("tray"));
    EXPECT_EQ(destination.zoneAt(195, 100, 390, 148), QString()) << "the gap";
    EXPECT_EQ(destination.zoneAt(100, 140, 390, 148), QString()) << "the bottom margin";
    settings.dragAndDropActivityMode.set(DragAndDropActivityMode::tray);
    // The point that was AirDrop's in the combined layout now belongs to the tray, so the zones
    // depend on the mode as well as the size.
    EXPECT_EQ(destination.zoneAt(100, 100, 390, 148), QStringLiteral("tray"));
}

TEST_F(NotchDropDestinationTest, TargetingIsReportedWithTheZoneOnlyWhileTargeted)
{
    destination.reportTargeting(true, QStringLiteral("tray"));
    destination.reportTargeting(false, QStringLiteral("tray"));
    EXPECT_EQ(targets.targetedReports, (QList<bool> {true, false}));
    // The zone passed with the second report is dropped, so the targets never hear of a zone that
    // is no longer targeted.
    EXPECT_EQ(targets.zoneReports, (QStringList {QStringLiteral("tray"), QString()}));
}
