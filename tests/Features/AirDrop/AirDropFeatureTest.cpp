/*
 * Builds the program's container around a temporary folder, in-memory settings and inactive
 * sharing services, then plays drags and shares through it. A drag enters at the controller, which
 * passes it on to the view model; it comes out as drag events, as live activities in the notch
 * engine and, for an AirDrop drop, as copies in the staging folder. The fixture records events and
 * failure messages, so that a test can compare whole sequences. Each test calls build() before it
 * uses the accessors, because they dereference pointers that are set there.
 */
#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/AirDrop/AirDropFeatureModule.h"
#include "Features/AirDrop/AirDropNotchContents.h"
#include "Features/AirDrop/AirDropNotchViewModel.h"
#include "Features/AirDrop/NotchAirDropController.h"
#include "Features/FileTray/FileTrayFeatureModule.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Features/FileTray/TrayActiveNotchContent.h"
#include "Platform/InactiveFileSharingServices.h"

#include "../FileTray/FileTrayTestSupport.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/QuickItems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace larkspire;
using namespace larkspire::testing;

namespace {

// The composition root with the file tray and AirDrop; drops are staged in
// the test's own folder, and shown failures are recorded.
class AirDropFeatureTest : public ::testing::Test {
protected:
    // Kept out of SetUp so that a test can first put a link or old batches on disk: the staging
    // folder is swept while the modules are created.
    void build()
    {
        FeatureModuleList modules;
        auto tray = std::make_unique<FileTrayFeatureModule>(nullptr, folders.rootURL());
        // Taken before the move, since the AirDrop module needs the tray while the list, and later
        // the container, owns it.
        FileTrayFeatureModule* trayFeature = tray.get();
        modules.push_back(std::move(tray));
        modules.push_back(std::make_unique<AirDropFeatureModule>(
            trayFeature,
            [this] {
                // A message meant for the user is appended to the fixture's list, where a test can
                // read it.
                return AirDropPlatform {std::make_unique<InactiveFileSharingServices>(),
                    [this](const QString& message) { failures.append(message); }};
            },
            stagingRoot()));
        container = std::make_unique<AppContainer>(defaults, true, std::nullopt, std::move(modules));
        container->notchEventCoordinator();
        trayModule = trayFeature;
        // AirDrop was pushed last, so it is looked for at the back. Another type in that place
        // would make the cast give null, which the accessors below dereference.
        airDrop = dynamic_cast<AirDropFeatureModule*>(container->features().modules().back().get());
        // Subscribed at the end of build() and without the current value, so the list starts empty
        // and holds just what the test's own drags publish.
        subscriptions.add(viewModel().event.subscribe(nullptr,
            [this](const std::optional<AirDropEvent>& event) {
                if (event) {
                    events.append(*event);
                }
            },
            {.dropFirst = true}));
    }
    QString stagingRoot() const { return folders.temporary.file(u"Larkspire-test/AirDrop"_s); }
    AirDropNotchViewModel& viewModel() { return *airDrop->viewModel(); }
    NotchAirDropController& controller() { return *airDrop->controller(); }
    FileTrayViewModel& tray() { return *trayModule->viewModel(); }
    MediaAndFilesSettingsStore& media() { return container->settingsViewModel().mediaAndFiles(); }
    // Collects the ids anew on each call, in the engine's order. Activities other than the drop
    // zones can be among them, so tests filter the list or ask whether it contains one id.
    QStringList shownIDs()
    {
        QStringList ids;
        for (const NotchContentPointer& item : container->notchViewModel().engine().activeLiveActivities()) {
            ids.append(item->id());
        }
        return ids;
    }
    // Hidden entries count too, so a leftover with a dot name is noticed. A staging folder that
    // does not exist also gives an empty list.
    QStringList stagedBatches() const
    {
        return QDir(stagingRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    bool waitForTransfer(const QString& status)
    {
        return waitForTray([&] { return viewModel().transferStatus() == status; });
    }

    // Members are destroyed in reverse order: the subscriptions end before the container goes, and
    // the container goes before the defaults and folders it was built with.
    FileTrayFolders folders;
    InMemoryUserDefaults defaults;
    std::unique_ptr<AppContainer> container;
    // Both module pointers are borrowed from the container and dangle once it is reset, so no
    // accessor may be used after that.
    FileTrayFeatureModule* trayModule = nullptr;
    AirDropFeatureModule* airDrop = nullptr;
    SubscriptionBag subscriptions;
    QList<AirDropEvent> events;
    QStringList failures;
};

} // namespace

// Each row sets the mode and the two switches, runs one whole drag and reads the zones. Combined
// mode narrows to the one activity left on, while the AirDrop mode with AirDrop off shows nothing
// and does not fall back to the tray.
TEST_F(AirDropFeatureTest, TheControllerIsTheProgramsDropTargetsAndADragShowsTheModesZones)
{
    build();
    ASSERT_EQ(container->featureServices().dropTargeting, &controller());
    struct Case {
        DragAndDropActivityMode mode;
        bool airDropOn;
        bool trayOn;
        // An empty string means that no zone is expected; the comparison below turns it into an
        // empty list.
        const char* shown;
    };
    const std::vector<Case> cases {
        {DragAndDropActivityMode::combined, true, true, "dragAndDrop.combined"},
        {DragAndDropActivityMode::combined, true, false, "airdrop"},
        {DragAndDropActivityMode::combined, false, true, "tray"},
        {DragAndDropActivityMode::airDrop, true, true, "airdrop"},
        {DragAndDropActivityMode::airDrop, false, true, ""},
        {DragAndDropActivityMode::tray, true, true, "tray"},
    };
    const QStringList zones {u"airdrop"_s, u"tray"_s, u"dragAndDrop.combined"_s};
    // Returns the whole list of zones rather than a yes or no, so two zones shown at once fail the
    // comparison as well.
    const auto shownZones = [&] {
        QStringList shown = shownIDs();
        shown.removeIf([&](const QString& id) { return !zones.contains(id); });
        return shown;
    };
    for (const Case& c : cases) {
        media().dragAndDropActivityMode.set(c.mode);
        media().isAirDropLiveActivityEnabled.set(c.airDropOn);
        media().isTrayLiveActivityEnabled.set(c.trayOn);
        controller().beginTargeting();
        EXPECT_EQ(shownZones(), c.shown[0] == 0 ? QStringList() : QStringList {QString::fromLatin1(c.shown)})
            << rawValue(c.mode).toStdString() << c.airDropOn << c.trayOn;
        for (const NotchContentPointer& item : container->notchViewModel().engine().activeLiveActivities()) {
            EXPECT_FALSE(zones.contains(item->id()) && item->opensHomePagesOnHover())
                << "hovering over the zone " << item->id().toStdString() << " brings no home pages";
        }
        // Ends the drag before the next row, which would otherwise change the settings of a drag
        // still under way and start no new one.
        controller().endTargeting();
        EXPECT_TRUE(shownZones().isEmpty());
    }
    // The row that shows no zone still publishes its start and end, so six rows give six of each.
    EXPECT_EQ(events.count(AirDropEvent::dragStarted), 6);
    EXPECT_EQ(events.count(AirDropEvent::dragEnded), 6);

    // The last row left the tray mode with both activities on, which showed "tray"; this one
    // switch alone must therefore be what keeps the zones away.
    media().isDragAndDropLiveActivityEnabled.set(false);
    controller().beginTargeting();
    EXPECT_TRUE(shownZones().isEmpty()) << "drops switched off";
}

// The first half turns settings while one drag goes on, the second while a share runs. In both, a
// switch changes what is shown without ending what is under way.
TEST_F(AirDropFeatureTest, SwitchesTurnedDuringADragChangeItsZonesAndAirDropOffTakesTheShareAway)
{
    build();
    const QStringList zones {u"airdrop"_s, u"tray"_s, u"dragAndDrop.combined"_s};
    const auto zonesNow = [&] {
        QStringList shown = shownIDs();
        shown.removeIf([&](const QString& id) { return !zones.contains(id); });
        return shown.join(u',');
    };
    // No setting is made before this, so the first check also rests on the defaults: drops on,
    // combined mode and both activities on.
    controller().beginTargeting();
    EXPECT_EQ(zonesNow(), u"dragAndDrop.combined"_s);
    struct Step {
        std::function<void()> turn;
        const char* zones;
    };
    // The steps build on each other. AirDrop off narrows the combined zones to "tray"; the AirDrop
    // mode then leaves none, because AirDrop is still off; switching it on brings "airdrop". The
    // last step comes after the drag's end and shows that a change of mode alone opens no zone.
    const std::vector<Step> steps {
        {[&] { media().isAirDropLiveActivityEnabled.set(false); }, "tray"},
        {[&] { media().dragAndDropActivityMode.set(DragAndDropActivityMode::airDrop); }, ""},
        {[&] { media().isAirDropLiveActivityEnabled.set(true); }, "airdrop"},
        {[&] { media().isDragAndDropLiveActivityEnabled.set(false); }, ""},
        {[&] { media().isDragAndDropLiveActivityEnabled.set(true); }, "airdrop"},
        {[&] { media().dragAndDropActivityMode.set(DragAndDropActivityMode::combined); }, "dragAndDrop.combined"},
        {[&] { controller().endTargeting(); }, ""},
        {[&] { media().dragAndDropActivityMode.set(DragAndDropActivityMode::tray); }, ""},
    };
    for (std::size_t step = 0; step < steps.size(); ++step) {
        steps[step].turn();
        EXPECT_EQ(zonesNow(), QString::fromLatin1(steps[step].zones)) << "step " << step;
    }

    const QUuid share = QUuid::createUuid();
    // Started on the view model directly, so nothing is staged and no sharing service takes part;
    // the share runs until it is abandoned below.
    viewModel().beginTransfer(share, {QUrl::fromLocalFile(folders.user(u"photo.png"_s))});
    ASSERT_TRUE(shownIDs().contains(AirDropActiveNotchContent::contentID()));
    media().isAirDropLiveActivityEnabled.set(false);
    EXPECT_FALSE(shownIDs().contains(AirDropActiveNotchContent::contentID()));
    media().isAirDropLiveActivityEnabled.set(true);
    EXPECT_TRUE(shownIDs().contains(AirDropActiveNotchContent::contentID())) << "the share still runs";
    viewModel().abandonTransfer(share);
}

// Loads the card's real QML into a window and follows its animations. Values in mid-flight depend
// on timing, so they are checked as ranges, and end values exactly.
TEST_F(AirDropFeatureTest, TheExpandedShareSwapsRingAndBadgeWithTheirScaleAndFade)
{
    build();
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    const NotchViewDescription view = AirDropActiveNotchContent(viewModel(), defaults).makeExpandedView();
    QQmlComponent component(&engine, view.component);
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // The model and size go in as initial properties, so the card's bindings find them while it is
    // being created.
    QVariantMap properties = view.properties;
    properties.insert(u"model"_s, QVariant::fromValue(view.model.data()));
    properties.insert(u"width"_s, 398);
    properties.insert(u"height"_s, 120);
    const std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    auto* expanded = qobject_cast<QQuickItem*>(object.get());
    ASSERT_NE(expanded, nullptr) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(420, 140);
    // This sets the visual parent only; the unique_ptr still owns the card. The window is declared
    // after it and is therefore destroyed first.
    expanded->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QQuickItem* ring = findItem(expanded, u"airDropTransferRing"_s);
    QQuickItem* badge = findItem(expanded, u"airDropTransferBadge"_s);
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(badge, nullptr);
    // Compares exactly, without a tolerance, so it holds just when the animation has set its final
    // values.
    const auto atRest = [](QQuickItem* item, double opacity, double scale) {
        return item->opacity() == opacity && item->scale() == scale;
    };

    struct Case {
        const char* name;
        std::function<void(const QUuid&)> end;
        const char* symbol;
    };
    const Case cases[] {
        {"completed", [this](const QUuid& share) { viewModel().completeTransfer(share); }, "checkmark.circle.fill"},
        {"failed", [this](const QUuid& share) { viewModel().failTransfer(share, u"Declined"_s); },
            "exclamationmark.triangle.fill"},
    };
    // Both rounds use the same card, so the second also shows that ring and badge start afresh
    // after a finished share.
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        const QUuid share = QUuid::createUuid();
        viewModel().beginTransfer(share, {QUrl::fromLocalFile(folders.user(u"photo.png"_s))});
        // The ring grows in from three quarters of its size as it fades in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ring->isVisible(); }, 2000));
        // Read at once after the ring appears, while it is still growing: the scale lies from 0.75
        // up to, but not including, 1.
        EXPECT_LT(ring->opacity(), 1.0);
        EXPECT_GE(ring->scale(), 0.75);
        EXPECT_LT(ring->scale(), 1.0);
        // The ring must be fully in before the share ends, or the checks of its leaving would
        // start from a half-grown ring.
        ASSERT_TRUE(QTest::qWaitFor([&] { return atRest(ring, 1, 1); }, 3000));
        EXPECT_FALSE(badge->isVisible());

        // At the end the badge shrinks in from a quarter larger while the ring fades and shrinks away.
        entry.end(share);
        ASSERT_TRUE(QTest::qWaitFor([&] { return badge->isVisible(); }, 2000));
        EXPECT_EQ(badge->property("symbolName").toString(), QLatin1String(entry.symbol));
        EXPECT_LT(badge->opacity(), 1.0);
        EXPECT_GT(badge->scale(), 1.0);
        EXPECT_TRUE(ring->isVisible()) << "the ring is drawn as it leaves";
        ASSERT_TRUE(QTest::qWaitFor([&] { return atRest(badge, 1, 1) && !ring->isVisible(); }, 3000));
        // The ring rests at the scale from which it grows in for the next share.
        EXPECT_EQ(ring->scale(), 0.75);
        // The card goes with the share, once the badge has been read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel().hasTransfer(); }, 5000));
        EXPECT_FALSE(badge->isVisible());
    }
}

// With no drop zone for the drag, the tray's activity stays in the notch, and
// hovering over it opens the home pages again only once the drag is over.
TEST_F(AirDropFeatureTest, WhileAFileIsDraggedHoveringOpensNoHomePages)
{
    build();
    const NotchViewModel& notch = container->notchViewModel();
    container->settingsViewModel().homePage().isHomePageLiveActivityEnabled.set(true);
    // The AirDrop mode with AirDrop switched off gives a drag no zone, so nothing takes the tray's
    // place in the notch.
    media().dragAndDropActivityMode.set(DragAndDropActivityMode::airDrop);
    media().isAirDropLiveActivityEnabled.set(false);
    tray().add({folders.userFile(u"notes.txt"_s)});
    ASSERT_TRUE(waitForTray([&] {
        return notch.notchModel().liveActivityContent
            && notch.notchModel().liveActivityContent->id() == TrayActiveNotchContent::contentID();
    }));
    // The starting point: without it, the refusal during the drag could have another cause than
    // the drag.
    ASSERT_TRUE(notch.shouldOpenHomePageOnHover());

    controller().beginTargeting();
    ASSERT_TRUE(viewModel().isDraggingFile());
    EXPECT_EQ(notch.notchModel().liveActivityContent->id(), TrayActiveNotchContent::contentID());
    EXPECT_FALSE(notch.shouldOpenHomePageOnHover());
    controller().endTargeting();
    EXPECT_TRUE(notch.shouldOpenHomePageOnHover());
}

TEST_F(AirDropFeatureTest, ATrayDropAddsReferencesAndEndsTheDragWithADropOnly)
{
    build();
    const QUrl file = folders.userFile(u"notes.txt"_s);
    // The order of a real drop: the drag arrives, finds a zone, drops, and then the targeting is
    // reset.
    controller().setTargeted(true);
    controller().setTargetedDropTarget(u"tray"_s);
    EXPECT_EQ(viewModel().targetedDropTargetName(), u"tray"_s);
    EXPECT_TRUE(controller().handleTrayDrop({file}));
    EXPECT_TRUE(tray().containsAll({file}));
    EXPECT_EQ(tray().items().front().removalPolicy, FileTrayRemovalPolicy::reference);
    // This reset follows a drop, so it must publish no end: the list reads started, dropped, and
    // not started, dropped, ended.
    controller().setTargeted(false);
    EXPECT_EQ(events, (QList {AirDropEvent::dragStarted, AirDropEvent::dropped}));
    EXPECT_TRUE(QFileInfo::exists(file.toLocalFile())) << "a reference: the file stays where it is";

    // The reset swallowed no later change: the next drag's end is heard.
    controller().setTargeted(true);
    controller().setTargeted(false);
    // Skips the two events of the first drag.
    EXPECT_EQ(events.mid(2), (QList {AirDropEvent::dragStarted, AirDropEvent::dragEnded}));
    // An empty drop is refused.
    EXPECT_FALSE(controller().handleTrayDrop({}));
}

TEST_F(AirDropFeatureTest, AnAirDropDropIsStagedThenFailsForWantOfAServiceAndLeavesNothing)
{
    build();
    // Two files with one name force the staging to find a free name, photo-1.png for the second,
    // and the folder shows that contents are copied along.
    writeFile(folders.user(u"one/photo.png"_s), "first");
    writeFile(folders.user(u"two/photo.png"_s), "second");
    writeFile(folders.user(u"album/inside.txt"_s), "inside");
    const QList<QUrl> dropped {QUrl::fromLocalFile(folders.user(u"one/photo.png"_s)),
        QUrl::fromLocalFile(folders.user(u"two/photo.png"_s)), QUrl::fromLocalFile(folders.user(u"album"_s))};
    QList<QList<QUrl>> transfers;
    // The copies have to be checked inside the callback, for the batch is deleted once the share
    // has failed and would be gone by the time the wait below returns.
    subscriptions.add(viewModel().activeTransfer.subscribe(nullptr,
        [&](const std::optional<AirDropTransferInfo>& transfer) {
            // The failure is published through the same value, so other states are passed over and
            // one share adds one entry.
            if (transfer && transfer->status.kind == AirDropTransferStatus::Kind::transferring) {
                transfers.append(transfer->urls);
                // While it is shown the staged copies are there, under free names.
                for (const QUrl& url : transfer->urls) {
                    EXPECT_TRUE(QFileInfo::exists(url.toLocalFile())) << url.toString().toStdString();
                }
                EXPECT_TRUE(QFileInfo::exists(transfer->urls.at(2).toLocalFile() + u"/inside.txt"_s));
            }
        },
        {.dropFirst = true}));

    controller().setTargeted(true);
    // True means that the drop was taken, not that the share succeeded; the failure arrives later.
    EXPECT_TRUE(controller().handlePasteboardDrop(dropped));
    controller().setTargeted(false); // the overlay's own reset after the drop
    ASSERT_TRUE(waitForTransfer(u"failed"_s));
    ASSERT_EQ(transfers.size(), 1);
    EXPECT_EQ(transfers.front().at(0).fileName(), u"photo.png"_s);
    EXPECT_EQ(transfers.front().at(1).fileName(), u"photo-1.png"_s);
    EXPECT_EQ(transfers.front().at(2).fileName(), u"album"_s);
    EXPECT_EQ(
        viewModel().activeTransfer.value()->status.message, u"AirDrop service is not available on this computer."_s);
    EXPECT_EQ(failures, QStringList {u"AirDrop service is not available on this computer."_s});
    EXPECT_TRUE(shownIDs().contains(AirDropActiveNotchContent::contentID()));
    EXPECT_TRUE(stagedBatches().isEmpty()) << "the batch is deleted when the share finishes";
    EXPECT_TRUE(QFileInfo::exists(folders.user(u"one/photo.png"_s))) << "the originals stay";
    // Still the drop: the reset after it published no end of the drag.
    EXPECT_EQ(events.back(), AirDropEvent::dropped);
    EXPECT_FALSE(controller().suppressTargetResetEvent()) << "no flag is left to swallow the next drag's end";
    // Waited for, since the share may be counted for a moment after its failure is shown.
    EXPECT_TRUE(waitForTray([&] { return controller().activeShareCount() == 0; }));
}

// The program quits while a large dropped file is still being staged: the copy
// stops, and neither a half copy nor a whole one is left for no share.
TEST_F(AirDropFeatureTest, AnAirDropDropStillStagedAsTheProgramQuitsLeavesNothing)
{
    build();
    const QString large = folders.user(u"disk.img"_s);
    writeFile(large, {});
    // 1 << 30 is 1073741824 bytes, large enough to keep the copy busy while the container goes.
    // The cast comes first so that the shift is done in off_t.
    constexpr off_t largeSize = off_t(1) << 30;
    ASSERT_EQ(::truncate(QFile::encodeName(large).constData(), largeSize), 0) << "sparse: it takes no room";
    controller().setTargeted(true);
    EXPECT_TRUE(controller().handlePasteboardDrop({QUrl::fromLocalFile(large)}));
    // Destroys the modules in mid-staging. The checks after it do not wait, so the copy must have
    // stopped and its remains be deleted when this returns.
    container.reset();

    EXPECT_TRUE(stagedBatches().isEmpty()) << stagedBatches().join(u' ').toStdString();
    EXPECT_TRUE(failures.isEmpty()) << "nothing is shown as the program ends";
    EXPECT_EQ(QFileInfo(large).size(), largeSize) << "the user's file stays";
}

// The link stands one level above the staging root: Larkspire-test points to elsewhere, so the
// root's path leads to elsewhere/AirDrop, where the kept file lies.
TEST_F(AirDropFeatureTest, AStagingRootPlantedAsALinkIsRefusedAndItsTargetSurvives)
{
    writeFile(folders.temporary.file(u"elsewhere/AirDrop/keep.txt"_s), "someone else's");
    // The first argument is the link's target, the second its name. It has to be there before
    // build(), which sweeps the root.
    ASSERT_TRUE(QFile::link(folders.temporary.file(u"elsewhere"_s), folders.temporary.file(u"Larkspire-test"_s)));
    build();
    EXPECT_TRUE(QFileInfo::exists(folders.temporary.file(u"elsewhere/AirDrop/keep.txt"_s)))
        << "the sweep at creation followed no link";
    const QUrl file = folders.userFile(u"a.txt"_s);
    controller().setTargeted(true);
    EXPECT_TRUE(controller().handlePasteboardDrop({file}));
    controller().waitForStaging();
    ASSERT_TRUE(waitForTray([&] { return !failures.isEmpty(); }));
    EXPECT_TRUE(failures.front().startsWith(u"Could not create the staging folder"_s))
        << failures.front().toStdString();
    EXPECT_FALSE(viewModel().hasTransfer()) << "no share without a staged batch";
    // The test resets no targeting itself, so the drop must have done it even though its staging
    // failed.
    EXPECT_FALSE(controller().isTargeted());
    // The kept file alone: nothing was swept through the link and no batch was written through it.
    EXPECT_EQ(QDir(folders.temporary.file(u"elsewhere/AirDrop"_s)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList {u"keep.txt"_s});
}

TEST_F(AirDropFeatureTest, BatchesLeftByAnEarlierRunAreSweptWhateverTheyHold)
{
    // One batch folder and one loose file, for the sweep has to clear both kinds.
    writeFile(stagingRoot() + u"/0B1C/photo.png"_s, "left");
    writeFile(stagingRoot() + u"/stray.txt"_s, "left");
    // Both levels get owner-only access, whatever the umask gave them when they were made.
    QFile::setPermissions(folders.temporary.file(u"Larkspire-test"_s),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(stagingRoot(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    build();
    // Read without a wait, so the sweep must be over when build() returns.
    EXPECT_TRUE(stagedBatches().isEmpty());
}
