/*
 * Runs the file tray module alone in a composition root and checks what it contributes to the
 * notch: its live activity, the drop zone during a file drag, the QML views of both, and the hold
 * on the keyboard. A test calls build() before it uses the container or the module, then changes
 * the tray, the settings or the drag and reads the engine's live activities. Activities are mostly
 * read straight after a change, while tiles, transitions and expansion need the event loop and are
 * waited for with a limit.
 */
#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/FeatureServices/NotchDropTargeting.h"
#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/FileTray/FileTrayFeatureModule.h"
#include "Features/FileTray/FileTrayKeyboardHolder.h"
#include "Features/FileTray/FileTrayPanelModel.h"
#include "Features/FileTray/FileTrayStoredList.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Features/FileTray/TrayActiveNotchContent.h"

#include "FileTrayTestSupport.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickItems.h"

#include "Platform/OverlayKeyboardFocus.h"
#include "Support/InMemoryUserDefaults.h"
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace larkspire;
using namespace larkspire::testing;

namespace {

// The composition root with the file tray, its folder in a temporary folder.
class FileTrayFeatureTest : public ::testing::Test {
protected:
    // The view made as the notch makes it, at the expanded tray's size.
    static std::unique_ptr<QObject> made(QQmlEngine& engine, const NotchViewDescription& view)
    {
        QQmlComponent component(&engine, view.component);
        // An EXPECT is used because ASSERT cannot return from a function that gives back a value.
        // A failed load therefore goes on, and callers check the item they get.
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        QVariantMap properties = view.properties;
        // Initial properties are set before creation completes, so the view has its model and size
        // by the time its completion handlers run.
        properties.insert(QStringLiteral("model"), QVariant::fromValue(view.model.data()));
        properties.insert(QStringLiteral("width"), 398);
        properties.insert(QStringLiteral("height"), 158);
        std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
        EXPECT_NE(qobject_cast<QQuickItem*>(object.get()), nullptr) << component.errorString().toStdString();
        return object;
    }
    // Kept out of SetUp() so that a test can first prepare stored settings and files for the
    // module to find when it starts.
    void build()
    {
        FeatureModuleList modules;
        modules.push_back(std::make_unique<FileTrayFeatureModule>(nullptr, folders.rootURL()));
        container = std::make_unique<AppContainer>(defaults, true, std::nullopt, std::move(modules));
        container->notchEventCoordinator();
        // A borrowed pointer: the container owns the module, so this is valid only as long as the
        // container is.
        module = dynamic_cast<FileTrayFeatureModule*>(container->features().modules().front().get());
    }
    FileTrayViewModel& tray() { return *module->viewModel(); }
    MediaAndFilesSettingsStore& media() { return container->settingsViewModel().mediaAndFiles(); }
    // Gives the tray's installed activity, or null when it is not in the notch. Each call looks
    // again, so a switch flipped between two calls shows in the second result.
    std::shared_ptr<const TrayActiveNotchContent> trayActivity()
    {
        for (const NotchContentPointer& item : container->notchViewModel().engine().activeLiveActivities()) {
            if (item->id() == TrayActiveNotchContent::contentID()) {
                return std::dynamic_pointer_cast<const TrayActiveNotchContent>(item);
            }
        }
        return nullptr;
    }

    FileTrayFolders folders;
    InMemoryUserDefaults defaults;
    std::unique_ptr<AppContainer> container;
    FileTrayFeatureModule* module = nullptr;
};

} // namespace

TEST_F(FileTrayFeatureTest, TheTrayActivityFollowsTheItemsAndBothSwitches)
{
    build();
    EXPECT_EQ(trayActivity(), nullptr);
    tray().add({folders.userFile(u"a.txt"_s)});
    ASSERT_NE(trayActivity(), nullptr);
    EXPECT_TRUE(trayActivity()->showsHomeButton()) << "the home pages are on by default";

    media().isTrayLiveActivityEnabled.set(false);
    EXPECT_EQ(trayActivity(), nullptr);
    tray().add({folders.userFile(u"b.txt"_s)});
    EXPECT_EQ(trayActivity(), nullptr) << "switched off, no change brings it";
    media().isTrayLiveActivityEnabled.set(true);
    // The tray kept both files while it was switched off, so turning the switch on is enough to
    // bring the activity back without another add.
    ASSERT_NE(trayActivity(), nullptr);

    media().isDragAndDropLiveActivityEnabled.set(false);
    EXPECT_EQ(trayActivity(), nullptr);
    // Changed while the activity is absent. The one shown next is made after the change and so has
    // no home button.
    container->settingsViewModel().homePage().isHomePageLiveActivityEnabled.set(false);
    media().isDragAndDropLiveActivityEnabled.set(true);
    ASSERT_NE(trayActivity(), nullptr);
    EXPECT_FALSE(trayActivity()->showsHomeButton()) << "read when it was shown";

    tray().removeAll();
    EXPECT_EQ(trayActivity(), nullptr);
}

TEST_F(FileTrayFeatureTest, ARestoredTrayShowsFromTheStartAndTheLocalDataResetEmptiesIt)
{
    const QUrl file = folders.userFile(u"kept.txt"_s);
    // Written before build(), because the module has to find the list when it starts. The entry
    // refers to the user's file by path.
    defaults.setValue(FileTrayStoredList::defaultsKey(),
        FileTrayStoredList::encode(
            {{QUuid::createUuid(), file.toLocalFile(), FileTrayRemovalPolicy::reference, {}, {}}}));
    // A file in the tray's own folder that the stored list does not name. The reset has to delete
    // it too, while the user's file, held only by reference, stays on disk.
    writeFile(folders.stored(u"leftover.txt"_s), "x");
    build();
    ASSERT_EQ(tray().count(), 1);
    ASSERT_NE(trayActivity(), nullptr);

    container->featureServices().localData.resetFileTray();
    EXPECT_TRUE(tray().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file.toLocalFile()));
    EXPECT_FALSE(QFileInfo::exists(folders.stored(u"leftover.txt"_s)));
}

TEST_F(FileTrayFeatureTest, TheTrayActivityHasItsSizesInBothForms)
{
    build();
    tray().add({folders.userFile(u"a.txt"_s)});
    const auto activity = trayActivity();
    ASSERT_NE(activity, nullptr);
    // From a base of 190 by 38, the compact form adds 75 to the width and the dynamic island form
    // adds 40. Neither changes the height.
    EXPECT_EQ(activity->size(190, 38), QSizeF(265, 38));
    EXPECT_EQ(activity->expandedSize(190, 38), QSizeF(398, 158));
    EXPECT_EQ(activity->dynamicIslandSize(190, 38), QSizeF(230, 38));
    EXPECT_EQ(activity->expandedDynamicIslandSize(190, 38), QSizeF(450, 158));
    EXPECT_EQ(activity->cornerRadius(12), (NotchCornerRadii {8, 12}));
    EXPECT_EQ(activity->expandedCornerRadius(12), (NotchCornerRadii {24, 34}));
    EXPECT_EQ(activity->priority(), 4);
    EXPECT_TRUE(activity->isExpandable());
    EXPECT_TRUE(activity->expandsOnTap());
}

TEST_F(FileTrayFeatureTest, AFileDragShowsTheTraysZoneWhereTheModeOffersItAloneUntilItEnds)
{
    build();
    NotchDropTargeting* targets = container->featureServices().dropTargeting;
    ASSERT_NE(targets, nullptr) << "the tray takes drops while no other feature does";
    // The settings in force when a drag begins, and whether the tray's zone must then be in the
    // notch.
    struct Case {
        DragAndDropActivityMode mode;
        bool airDrop;
        bool trayZone;
        bool dropsOn;
        bool shows;
    };
    // The second and third rows differ only in AirDrop: in combined mode the tray has the zone to
    // itself only while AirDrop is off. The last two rows stay in tray mode and turn off one
    // switch each, and either one is enough to hide the zone.
    const std::vector<Case> cases {
        {DragAndDropActivityMode::tray, true, true, true, true},
        {DragAndDropActivityMode::combined, false, true, true, true},
        {DragAndDropActivityMode::combined, true, true, true, false},
        {DragAndDropActivityMode::airDrop, false, true, true, false},
        {DragAndDropActivityMode::tray, true, false, true, false},
        {DragAndDropActivityMode::tray, true, true, false, false},
    };
    // Looks for the id "tray", which belongs to the drop zone. The activity for a filled tray has
    // the id "tray.active" and does not match.
    const auto showsZone = [&] {
        const auto& stack = container->notchViewModel().engine().activeLiveActivities();
        return std::any_of(
            stack.cbegin(), stack.cend(), [](const NotchContentPointer& item) { return item->id() == u"tray"; });
    };
    for (const Case& test : cases) {
        media().dragAndDropActivityMode.set(test.mode);
        media().isAirDropLiveActivityEnabled.set(test.airDrop);
        media().isTrayLiveActivityEnabled.set(test.trayZone);
        media().isDragAndDropLiveActivityEnabled.set(test.dropsOn);
        // The settings are complete before the drag begins, and the drag is ended in each round so
        // that no zone is left for the next one.
        targets->beginTargeting();
        EXPECT_EQ(showsZone(), test.shows) << rawValue(test.mode).toStdString() << test.airDrop << test.trayZone;
        targets->endTargeting();
        EXPECT_FALSE(showsZone());
    }

    media().dragAndDropActivityMode.set(DragAndDropActivityMode::tray);
    targets->beginTargeting();
    const QUrl file = folders.userFile(u"dropped.txt"_s);
    EXPECT_TRUE(targets->handleTrayDrop({file}));
    EXPECT_TRUE(tray().containsAll({file}));
    EXPECT_FALSE(showsZone()) << "the drop ends the drag";
    EXPECT_FALSE(targets->handlePasteboardDrop({file})) << "no AirDrop here";
}

TEST_F(FileTrayFeatureTest, ItsViewsLoadWithoutWarningsAndShowTheTray)
{
    build();
    tray().add({folders.userFile(u"a.txt"_s), folders.userFile(u"b.png"_s)});
    media().dragAndDropActivityMode.set(DragAndDropActivityMode::tray);
    // A drag is started so that the drop zone is installed beside the filled tray and both can be
    // loaded below.
    container->featureServices().dropTargeting->beginTargeting();
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    std::vector<NotchViewDescription> views;
    for (const NotchContentPointer& item : container->notchViewModel().engine().activeLiveActivities()) {
        if (item->id() == u"tray" || item->id() == u"tray.active") {
            views.push_back(item->makeView());
            views.push_back(item->makeExpandedView());
        }
    }
    // Two contents, the zone and the tray, with a compact and an expanded view each. Without this
    // check a missing content would simply leave its views untested.
    ASSERT_EQ(views.size(), 4U);
    for (const NotchViewDescription& view : views) {
        const std::unique_ptr<QObject> object = made(engine, view);
        auto* item = qobject_cast<QQuickItem*>(object.get());
        ASSERT_NE(item, nullptr);
        // Views are told apart by object name. Those matching neither name only have to load and
        // be items.
        if (item->objectName() == u"trayActiveNotchView") {
            EXPECT_EQ(findItem(item, u"trayActiveCount"_s)->property("text").toString(), u"2");
        }
        if (item->objectName() == u"trayExpandedActiveNotchView") {
            // In a window, as the notch shows it: the strip lays its tiles out when the window polishes it.
            QQuickWindow window;
            window.resize(420, 180);
            item->setParentItem(window.contentItem());
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            // Tiles appear only after a polish, so the first is waited for. The other file came in
            // with the same add and is expected to be there by then.
            EXPECT_TRUE(QTest::qWaitFor([&] { return findItem(item, u"trayItem_b.png"_s) != nullptr; }));
            EXPECT_NE(findItem(item, u"trayItem_a.txt"_s), nullptr);
            // The parent item is only the visual parent, and the object still belongs to the
            // pointer above. It is detached before the window, declared later and so destroyed
            // first, goes away.
            item->setParentItem(nullptr);
        }
    }
    container->featureServices().dropTargeting->endTargeting();
}

TEST_F(FileTrayFeatureTest, FilesComeIntoTheExpandedTrayAndLeaveItWithTheirTransitions)
{
    build();
    tray().add({folders.userFile(u"a.txt"_s)});
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    const NotchViewDescription view = trayActivity()->makeExpandedView();
    const std::unique_ptr<QObject> object = made(engine, view);
    auto* expanded = qobject_cast<QQuickItem*>(object.get());
    ASSERT_NE(expanded, nullptr);
    QQuickWindow window;
    window.resize(420, 180);
    expanded->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The layer check below concerns the software renderer, so the test stops here if the window
    // uses another one.
    ASSERT_EQ(window.rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    EXPECT_TRUE(itemsWithLayers(expanded).isEmpty()) << "the software renderer crashes drawing shrunk tiles "
                                                        "through an item layer";
    // Finds a tile by name and returns its parent, the cell, because opacity and scale are
    // animated there. The QPointer turns null when the view deletes the cell, which lets the later
    // waits notice it.
    const auto cellOf = [&](const QString& name) -> QPointer<QQuickItem> {
        QQuickItem* tile = findItem(expanded, name);
        return tile != nullptr ? tile->parentItem() : nullptr;
    };

    tray().add({folders.userFile(u"b.txt"_s)});
    QPointer<QQuickItem> cell;
    // The cell is stored as soon as a poll finds it, so the next two checks can catch it before
    // its entrance ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (cell = cellOf(u"trayItem_b.txt"_s)) != nullptr; }, 2000));
    EXPECT_LT(cell->opacity(), 1.0) << "it fades in";
    EXPECT_LT(cell->scale(), 1.0) << "and grows";
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell->opacity() == 1.0 && cell->scale() == 1.0; }, 3000));

    for (const FileTrayItem& item : tray().items()) {
        if (item.displayName == u"b.txt") {
            tray().remove(item);
        }
    }
    // The wait ends when the cell has either begun to fade or vanished. The check after it
    // separates the two, so a tile removed without a transition fails.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cell || cell->opacity() < 1.0; }, 2000));
    ASSERT_FALSE(cell.isNull()) << "the leaving tile is drawn as it fades out";
    // The view may delete the cell or keep it hidden, and either counts as gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cell.isNull() || !cell->isVisible(); }, 3000));
    EXPECT_NE(cellOf(u"trayItem_a.txt"_s), nullptr);
}

namespace {

// Counts what the tray asks of the notch window's keyboard.
class FileTrayTestKeyboard final : public OverlayKeyboardFocus {
public:
    bool take() override
    {
        ++takes;
        return true;
    }
    void release() override { ++releases; }
    // Worked out from the counts: two takes and one release mean active, two of each mean not.
    // This holds as long as takes and releases are paired.
    bool isActive() const override { return takes > releases; }

    int takes = 0;
    int releases = 0;
};

} // namespace

TEST_F(FileTrayFeatureTest, TheKeyboardIsHeldWhileTheExpandedTrayIsOnScreenAndNoLonger)
{
    build();
    FileTrayTestKeyboard keyboard;
    NotchViewModel& notch = container->notchViewModel();
    // Built before any file is added, so it sees the tray arrive and then expand. The keyboard is
    // declared first and so outlives the holder.
    FileTrayKeyboardHolder holder(notch, keyboard, module->panelModel()->isShelfPageCurrent);
    const QString trayID = TrayActiveNotchContent::contentID();

    tray().add({folders.userFile(u"a.txt"_s), folders.userFile(u"b.txt"_s)});
    ASSERT_NE(trayActivity(), nullptr);
    EXPECT_EQ(keyboard.takes, 0) << "the compact tray leaves it alone";

    notch.expandActiveLiveActivity(trayID);
    // Expansion goes through the notch's queue, so the model is waited for before the takes are
    // counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notch.notchModel().isLiveActivityExpanded; }, 2000));
    EXPECT_EQ(keyboard.takes, 1);
    EXPECT_TRUE(holder.holdsKeyboard());

    notch.send(NotchState::collapseExpanded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notch.notchModel().isLiveActivityExpanded; }, 2000));
    EXPECT_EQ(keyboard.releases, 1);
    EXPECT_FALSE(holder.holdsKeyboard());

    notch.expandActiveLiveActivity(trayID);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notch.notchModel().isLiveActivityExpanded; }, 2000));
    // Each expansion takes the keyboard once, so a second one makes 2. The collapse between them
    // has already given one release.
    EXPECT_EQ(keyboard.takes, 2);
    tray().removeAll();
    EXPECT_EQ(trayActivity(), nullptr);
    // The activity leaves the engine's list at once, but the release may come later and is waited
    // for. It brings the releases to 2, level with the takes, although no collapse was sent this
    // time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyboard.releases == 2; }, 2000))
        << "an emptied tray leaves the notch and gives the keyboard back";
    EXPECT_FALSE(holder.holdsKeyboard());
}
