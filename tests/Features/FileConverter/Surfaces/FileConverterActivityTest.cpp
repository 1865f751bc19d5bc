/*
 * Drives the converter through its notch activity, its compact and expanded views, its home page
 * tile and its settings page, over the container built by the test support. A test that needs a
 * file writes a small picture into a temporary folder and hands its URL to the view model or the
 * scripted open dialog. Outcomes are then read from the notch engine, from QML items found by
 * object name, from the settings store and from the recording workspace. Conversions finish on
 * another thread and land through the event loop, so a test calls setup.waitForResult() before it
 * reads a result.
 */
#include "FileConverterSurfacesTestSupport.h"

#include "Core/Notch/NotchContentPriority.h"
#include "Features/FileConverter/FileConverterActiveNotchContent.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include "Support/NotchViews.h"
#include "Support/TemporaryFolder.h"

#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The converter's activity, its views, its home page and its settings page as
// the program's composition root makes them.
class FileConverterActivityTest : public ::testing::Test {
protected:
    // The engine is a member, so it already exists when this body runs, and the imports are in
    // place before a test creates its first view.
    FileConverterActivityTest() { QmlModuleImports::addTo(engine); }

    FileConverterViewModel& converter() { return setup.converter(); }
    // The extension in `name` decides the picture's format. A failed ASSERT leaves this helper but
    // not the calling test: the failure is recorded, no file is set, and the test runs on without
    // an item.
    void choose(const QString& name)
    {
        ASSERT_TRUE(testing::writeImage(folder.file(name)));
        converter().setFile(QUrl::fromLocalFile(folder.file(name)));
    }
    // Null when the engine has no active live activity with the converter's ID, or when the
    // content found is of another type. The shared pointer keeps the content alive after the
    // activity is dismissed.
    std::shared_ptr<const FileConverterActiveNotchContent> activity()
    {
        return std::dynamic_pointer_cast<const FileConverterActiveNotchContent>(
            setup.liveActivity(FileConverterActiveNotchContent::contentID()));
    }
    // A notch view with its model, or a settings page with its properties only.
    std::unique_ptr<QQuickItem> create(const NotchViewDescription& view, QSizeF size)
    {
        // The presence of a model picks the path. Notch views go through the shared helper, which
        // reports its error as text; the settings page has no model and is made straight from its
        // component below.
        if (view.model) {
            QString error;
            std::unique_ptr<QQuickItem> made = testing::createNotchView(engine, view, size, &error);
            EXPECT_NE(made, nullptr) << error.toStdString();
            return made;
        }
        QQmlComponent component(&engine, view.component);
        // Initial properties are set before the component completes, so its bindings see them from
        // the start. The cast gives null when creation failed or the root is not an item, and the
        // expectation below then prints the component's errors.
        std::unique_ptr<QQuickItem> made(
            qobject_cast<QQuickItem*>(component.createWithInitialProperties(view.properties)));
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        if (made) {
            // The page has no window or parent item to size it, so its layout depends on this
            // call.
            made->setSize(size);
        }
        return made;
    }
    // Searches the whole tree below `view` by object name. A missing part is recorded as a failure
    // but does not stop the test, so callers can receive null.
    static QQuickItem* part(QQuickItem* view, const char* name)
    {
        auto* found = view->findChild<QQuickItem*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Gives an invalid QVariant when the part is missing. That converts to false, so an
    // EXPECT_FALSE on it would hold, but part() has already failed the test by then.
    static QVariant property(QQuickItem* view, const char* name, const char* property)
    {
        QQuickItem* found = part(view, name);
        return found != nullptr ? found->property(property) : QVariant();
    }

    // Members are destroyed in reverse order: the QML engine goes first, then the container with
    // the view models that the views used, and the folder last, after nothing can still write into
    // it.
    testing::TemporaryFolder folder;
    testing::FileConverterTestContainer setup;
    QQmlEngine engine;
};

// The activity needs three things at once: a chosen file, the converter's own switch and the drag
// and drop switch. Each is taken away in turn while the other two hold.
TEST_F(FileConverterActivityTest, TheActivityShowsWhileAFileIsChosenAndBothSwitchesAreOn)
{
    EXPECT_FALSE(setup.showsActivity());
    choose(QStringLiteral("photo.png"));
    EXPECT_TRUE(setup.showsActivity());

    MediaAndFilesSettingsStore& media = setup.media();
    // The file stays chosen through these changes, so the activity has to follow the settings
    // themselves. With drops off, choosing other.png shows nothing, yet turning them on again
    // presents it without a new choice.
    media.isFileConverterLiveActivityEnabled.set(false);
    EXPECT_FALSE(setup.showsActivity());
    media.isFileConverterLiveActivityEnabled.set(true);
    EXPECT_TRUE(setup.showsActivity());
    media.isDragAndDropLiveActivityEnabled.set(false);
    EXPECT_FALSE(setup.showsActivity());
    choose(QStringLiteral("other.png"));
    EXPECT_FALSE(setup.showsActivity()) << "drops are off";
    media.isDragAndDropLiveActivityEnabled.set(true);
    EXPECT_TRUE(setup.showsActivity());

    converter().clear();
    EXPECT_FALSE(setup.showsActivity());
    // Clearing must also drop a pending expansion, or the handler would go on waiting for an
    // activity that is gone.
    EXPECT_FALSE(setup.feature().handler()->isWaitingToExpand());
}

// Choosing a file and expanding its activity are separate steps, since the notch model has to take
// up the content first. The waits run the event loop until that has happened.
TEST_F(FileConverterActivityTest, AChosenFileOpensTheActivityOnceTheNotchPresentsIt)
{
    choose(QStringLiteral("photo.png"));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            // The null check comes first because the model has no live activity content until it
            // presents one. The ID check keeps another activity's expansion from counting.
            const NotchModel& model = setup.container.notchViewModel().notchModel();
            return model.liveActivityContent != nullptr
                && model.liveActivityContent->id() == FileConverterActiveNotchContent::contentID()
                && model.isLiveActivityExpanded;
        },
        3000));
    // The handler's waiting flag is polled by itself, as it need not drop in the same turn in
    // which the model expands.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !setup.feature().handler()->isWaitingToExpand(); }, 2000));

    // The panel's conversion collapses the notch, so the compact view shows the progress.
    setup.panel().convert();
    EXPECT_EQ(converter().statusName(), QStringLiteral("converting"));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return !setup.container.notchViewModel().notchModel().isLiveActivityExpanded; }, 3000));
    // Lets the conversion end before the fixture and its folder are torn down.
    ASSERT_TRUE(setup.waitForResult());
}

// Sizes are asked for with a base of 190 by 38. The compact width 255 is 65 more than the base,
// the expanded size 340 by 183 adds 150 and 145, and the island widths 220 and 370 add 30 and 180.
// The island radii 19 and 7.6 are a half and a fifth of the height 38.
TEST_F(FileConverterActivityTest, TheContentHasTheConvertersGeometryAndLinksToTheWrittenFile)
{
    choose(QStringLiteral("photo.png"));
    const auto item = activity();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->stackID(), QStringLiteral("fileConverter.active"));
    EXPECT_EQ(item->size(190, 38), QSizeF(255, 38));
    EXPECT_EQ(item->cornerRadius(10), (NotchCornerRadii {6, 10}));
    EXPECT_EQ(item->expandedSize(190, 38), QSizeF(340, 183));
    EXPECT_EQ(item->expandedCornerRadius(10), (NotchCornerRadii {24, 38}));
    EXPECT_EQ(item->dynamicIslandSize(190, 38), QSizeF(220, 38));
    EXPECT_DOUBLE_EQ(item->dynamicIslandCornerRadius(38), 19);
    EXPECT_EQ(item->expandedDynamicIslandSize(190, 38), QSizeF(370, 183));
    EXPECT_DOUBLE_EQ(item->expandedDynamicIslandCornerRadius(38), 7.6);
    EXPECT_EQ(item->strokeColor(), QColor::fromRgbF(1, 1, 1, 0.2F));
    EXPECT_TRUE(item->isExpandable() && item->expandsOnTap() && item->isRestorable() && item->usesContentResizeEffect()
        && item->isSwipeDismissable());
    EXPECT_FALSE(item->staysOpenWhenPointerLeaves());

    EXPECT_EQ(item->priority(), 9);
    // The override's key is fileConverterActive, without the dot of the stack ID. The same content
    // object answers 9 before and 2 after the change, so the priority must not be captured when
    // the content is made.
    setup.defaults.setValue(
        NotchContentPriority::overridesKey(), QVariantMap {{QStringLiteral("fileConverterActive"), 2}});
    EXPECT_EQ(item->priority(), 2) << "read when asked";

    // The link is an empty function until a file has been written: none while idle, and none just
    // after convert(), because the result cannot land before the event loop runs.
    EXPECT_FALSE(item->windowLink());
    converter().convert({});
    EXPECT_FALSE(item->windowLink());
    ASSERT_TRUE(setup.waitForResult());
    const std::function<void()> link = item->windowLink();
    ASSERT_TRUE(link);
    // With default options photo.png becomes photo-converted.jpg: the suffix goes before the
    // extension, and JPEG is the format selected for a PNG.
    link();
    EXPECT_EQ(setup.workspace->revealed,
        QList<QUrl> {QUrl::fromLocalFile(folder.file(QStringLiteral("photo-converted.jpg")))});
}

// One view is created and kept for the whole test, so its symbol and indicator have to follow the
// converter's status through bindings. The indicator replaces the symbol while converting, and the
// symbol returns as a check mark.
TEST_F(FileConverterActivityTest, TheCompactViewShowsTheStatusOfTheLatestConversion)
{
    choose(QStringLiteral("photo.png"));
    std::unique_ptr<QQuickItem> compact = create(activity()->makeView(), {255, 38});
    ASSERT_NE(compact, nullptr);
    EXPECT_EQ(property(compact.get(), "fileConverterStatusSymbol", "symbolName"),
        QStringLiteral("arrow.triangle.2.circlepath"));
    converter().convert({});
    EXPECT_FALSE(part(compact.get(), "fileConverterStatusSymbol")->isVisible());
    EXPECT_TRUE(part(compact.get(), "fileConverterConvertingIndicator")->isVisible());
    ASSERT_TRUE(setup.waitForResult());
    EXPECT_EQ(
        property(compact.get(), "fileConverterStatusSymbol", "symbolName"), QStringLiteral("checkmark.circle.fill"));
    EXPECT_FALSE(part(compact.get(), "fileConverterConvertingIndicator")->isVisible());
}

// The main button changes its task with the status: it converts while idle, is disabled while
// converting, and shows the written file afterwards. Its text names the selected format until
// then.
TEST_F(FileConverterActivityTest, TheExpandedViewConvertsToTheChosenFormatAndThenShowsTheFile)
{
    choose(QStringLiteral("A rather long holiday photo name.png"));
    std::unique_ptr<QQuickItem> expanded = create(activity()->makeExpandedView(), {340, 183});
    ASSERT_NE(expanded, nullptr);
    EXPECT_EQ(
        property(expanded.get(), "chosenFileName", "text"), QStringLiteral("A rather long holiday photo name.png"));
    EXPECT_EQ(property(expanded.get(), "selectedFormatTitle", "text"), QStringLiteral("JPEG"));
    EXPECT_EQ(property(expanded.get(), "mainButton", "text"), QStringLiteral("Convert file to JPEG"));
    EXPECT_EQ(property(expanded.get(), "expandedStatusIcon", "visible"), true);

    converter().selectFormat(QStringLiteral("bmp"));
    EXPECT_EQ(property(expanded.get(), "mainButton", "text"), QStringLiteral("Convert file to BMP"));
    // Invoking `clicked` by name stands in for a pointer event, so no window is needed. If the
    // part were missing, the call would just return false.
    QMetaObject::invokeMethod(part(expanded.get(), "mainButton"), "clicked");
    EXPECT_EQ(property(expanded.get(), "mainButton", "text"), QStringLiteral("Converting file to BMP..."));
    // These are read before the event loop turns, so the conversion is still in progress. File
    // choice and clearing are locked during it, while the settings stay reachable.
    EXPECT_FALSE(property(expanded.get(), "mainButton", "enabled").toBool());
    EXPECT_FALSE(property(expanded.get(), "chooseFileRow", "enabled").toBool());
    EXPECT_FALSE(property(expanded.get(), "clearButton", "enabled").toBool());
    EXPECT_TRUE(property(expanded.get(), "settingsButton", "enabled").toBool());
    ASSERT_TRUE(setup.waitForResult());
    EXPECT_EQ(property(expanded.get(), "mainButton", "text"), QStringLiteral("Show in File Manager"));
    // The second click reveals the file and starts no conversion; the recorded list holds exactly
    // one URL.
    QMetaObject::invokeMethod(part(expanded.get(), "mainButton"), "clicked");
    EXPECT_EQ(setup.workspace->revealed,
        QList<QUrl> {
            QUrl::fromLocalFile(folder.file(QStringLiteral("A rather long holiday photo name-converted.bmp")))});

    QMetaObject::invokeMethod(part(expanded.get(), "settingsButton"), "clicked");
    EXPECT_EQ(setup.settingsShown, 1);
    // Clearing works here because the conversion has ended. Removing the item takes the activity
    // away too.
    QMetaObject::invokeMethod(part(expanded.get(), "clearButton"), "clicked");
    EXPECT_FALSE(converter().hasItem());
    EXPECT_FALSE(setup.showsActivity());
}

// A click on the tile leads to the open dialog, its answer to setFile(), and the chosen item to
// the activity. The dialog is put off by a turn of the event loop so that the notch can collapse
// before it opens.
TEST_F(FileConverterActivityTest, TheHomePageTileOpensTheDialogOnTheNextTurn)
{
    const std::optional<FeatureHomePage> page = setup.feature().homePage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->page, QStringLiteral("fileConverter"));
    std::unique_ptr<QQuickItem> home = create(page->view(), {340, 150});
    ASSERT_NE(home, nullptr);
    QQuickItem* tile = part(home.get(), "emptyStateDropRow");
    ASSERT_NE(tile, nullptr);
    EXPECT_DOUBLE_EQ(tile->height(), 110);

    // The scripted chooser answers inside begin(), so both the queued path and the picture must be
    // there before the click.
    setup.openPanel->answers = {folder.file(QStringLiteral("picked.png"))};
    ASSERT_TRUE(testing::writeImage(folder.file(QStringLiteral("picked.png"))));
    QMetaObject::invokeMethod(tile, "clicked");
    EXPECT_TRUE(setup.openPanel->requests.empty()) << "the collapse goes first";
    EXPECT_TRUE(QTest::qWaitFor([this] { return converter().hasItem(); }, 2000));
    EXPECT_TRUE(setup.showsActivity());

    converter().convert({});
    // The tile is disabled during a conversion, so no other file can be picked through it until
    // the result lands.
    EXPECT_FALSE(tile->isEnabled()) << "disabled while converting";
    ASSERT_TRUE(setup.waitForResult());
    EXPECT_TRUE(tile->isEnabled());
}

TEST_F(FileConverterActivityTest, TheSettingsPageWritesEverySettingAtOnce)
{
    const QList<FeatureSettingsPage> pages = setup.feature().settingsSubPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.front().placeName(), QStringLiteral("fileConverter"));
    // The null model sends create() down its plain component path, with the page's own properties.
    std::unique_ptr<QQuickItem> view = create({pages.front().page, nullptr, pages.front().properties()}, {640, 900});
    ASSERT_NE(view, nullptr);
    // Builds a row's object name from the shared prefix; an empty suffix names the page's main
    // switch. The temporary byte array lives until the end of the full expression, so its pointer
    // stays valid during part().
    const auto row = [&view](const char* suffix) {
        return part(
            view.get(), QByteArray(QByteArray("settings.activities.live.drop.fileConverter") + suffix).constData());
    };
    // A fresh install.
    EXPECT_TRUE(row("")->property("isOn").toBool());
    EXPECT_EQ(row(".outputLocation")->property("selection"), QStringLiteral("sameFolder"));
    EXPECT_EQ(row(".existingFiles")->property("selection"), QStringLiteral("createUniqueName"));
    EXPECT_DOUBLE_EQ(row(".imageQuality")->property("value").toDouble(), 92);
    EXPECT_EQ(row(".videoQuality")->property("selection"), QStringLiteral("high"));
    EXPECT_EQ(row(".audioQuality")->property("selection"), QStringLiteral("high"));
    QQuickItem* suffix = part(view.get(), "suffixField");
    ASSERT_NE(suffix, nullptr);
    EXPECT_EQ(suffix->property("text"), QStringLiteral("-converted"));
    EXPECT_EQ(suffix->property("placeholderText"), QStringLiteral("-converted"));

    MediaAndFilesSettingsStore& media = setup.media();
    // Invoking `edited` plays the user's change. The argument types must match the signal's, which
    // is why the menus take a QVariant, the switch a bool and the slider a double. The store is
    // read with no event loop turn between, so the writes must be immediate.
    QMetaObject::invokeMethod(row(""), "edited", Q_ARG(bool, false));
    QMetaObject::invokeMethod(row(".outputLocation"), "edited", Q_ARG(QVariant, QStringLiteral("askEveryTime")));
    QMetaObject::invokeMethod(row(".existingFiles"), "edited", Q_ARG(QVariant, QStringLiteral("replace")));
    QMetaObject::invokeMethod(row(".videoQuality"), "edited", Q_ARG(QVariant, QStringLiteral("passthrough")));
    QMetaObject::invokeMethod(row(".audioQuality"), "edited", Q_ARG(QVariant, QStringLiteral("source")));
    EXPECT_FALSE(media.isFileConverterLiveActivityEnabled.value());
    EXPECT_EQ(media.fileConverterOutputLocation.value(), FileConverterOutputLocation::askEveryTime);
    EXPECT_EQ(media.fileConverterExistingFileBehavior.value(), FileConverterExistingFileBehavior::replace);
    EXPECT_EQ(media.fileConverterVideoQuality.value(), FileConverterVideoQuality::passthrough);
    EXPECT_EQ(media.fileConverterAudioQuality.value(), FileConverterAudioQuality::source);

    // The slider runs in percent and the store holds a fraction: 57 is stored as 0.57 and must
    // read back as 57. In doubles 0.57 times 100 falls just short of 57, which EXPECT_DOUBLE_EQ
    // tolerates.
    for (const auto& [slider, stored] :
        std::initializer_list<std::pair<double, double>> {{10, 0.1}, {100, 1.0}, {57, 0.57}}) {
        QMetaObject::invokeMethod(row(".imageQuality"), "edited", Q_ARG(double, slider));
        EXPECT_DOUBLE_EQ(media.fileConverterImageQuality.value(), stored) << slider;
        EXPECT_DOUBLE_EQ(row(".imageQuality")->property("value").toDouble(), slider);
    }

    // Cleared, the field shows its placeholder and the converter adds nothing.
    suffix->setProperty("text", QString());
    // Setting the text from code is not a user's edit, so the signal that saves it is raised by
    // hand.
    QMetaObject::invokeMethod(suffix, "textEdited");
    EXPECT_EQ(media.fileConverterFilenameSuffix.value(), QString());
    EXPECT_EQ(FileConverterConversionOptions::fromSettings(media).filenameSuffix, QString());

    // The audio menu shares the video menu's words but for its source entry.
    QQuickItem* audioMenu = row(".audioQuality");
    // The property holds a JavaScript function from an option's name to its title key. It is
    // called directly, without opening the menu.
    QJSValue titles = audioMenu->property("optionTitle").value<QJSValue>();
    EXPECT_EQ(
        titles.call({QStringLiteral("small")}).toString(), QStringLiteral("settings.fileConverter.videoQuality.small"));
    EXPECT_EQ(titles.call({QStringLiteral("source")}).toString(),
        QStringLiteral("settings.fileConverter.audioQuality.source"));
}

} // namespace
} // namespace larkspire
