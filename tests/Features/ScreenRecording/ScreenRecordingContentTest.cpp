/*
 * Covers what the recording activity looks like, how the capture folders are chosen and stored,
 * and how the settings page presents both. The content tests build contents from a store and
 * compare sizes, corners and outlines. The folder tests use a dialog that answers at once, so the
 * store can be read right after a call. The page tests load the real QML page over the same kinds
 * of objects, change the store or trigger buttons, and read properties of the items found by name.
 */
#include "FakeScreenCaptureDetection.h"

#include "Features/ScreenRecording/InactiveScreenRecordingMonitor.h"
#include "Features/ScreenRecording/ScreenCaptureFolderChooser.h"
#include "Features/ScreenRecording/ScreenRecordingContent.h"
#include "Features/ScreenRecording/ScreenRecordingSettingsStore.h"
#include "Features/ScreenRecording/ScreenRecordingViewModel.h"

#include "Foundation/ManualScheduler.h"
#include "Platform/FolderChooser.h"
#include "Shared/NotchSettings/NotchSettingsFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Shared/UIKit/SettingsText.h"
#include "Support/InMemoryUserDefaults.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The monitor is the inactive one and the clock is manual, so neither a real recording nor passing
// time can affect these tests.
class ScreenRecordingContentTest : public ::testing::Test {
protected:
    ScreenRecordingContent content(bool isApplicationDefaultStrokeEnabled = false)
    {
        // A new content is made at each call; tests call this again after changing a setting, as
        // the style is taken when the content is made.
        return ScreenRecordingContent(viewModel, settings, isApplicationDefaultStrokeEnabled);
    }

    testing::InMemoryUserDefaults defaults;
    ScreenRecordingSettingsStore settings {defaults};
    ManualScheduler clock;
    ScreenRecordingViewModel viewModel {std::make_unique<InactiveScreenRecordingMonitor>(), clock};
};

TEST_F(ScreenRecordingContentTest, TheCompactStyleIsNarrowerInTheNotchAndInThePill)
{
    // Made before the style changes and measured after it: its width still being 305 shows that a
    // content keeps the style it was made with.
    const ScreenRecordingContent detailed = content();
    settings.screenRecordingStyle.set(ScreenRecordingStyle::compact);
    const ScreenRecordingContent compact = content();
    EXPECT_EQ(detailed.size(190, 38), QSizeF(305, 38));
    // With a notch 190 wide the detailed form measures 305, so the compact one measures 250. In
    // the pill the difference is 60, not 55.
    EXPECT_EQ(detailed.size(190, 38).width() - compact.size(190, 38).width(), 55);
    EXPECT_EQ(detailed.dynamicIslandSize(190, 38).width() - compact.dynamicIslandSize(190, 38).width(), 60);
    EXPECT_EQ(compact.expandedSize(190, 38), QSizeF(320, 98));
    EXPECT_EQ(compact.expandedDynamicIslandSize(190, 38), QSizeF(350, 88));
    EXPECT_EQ(compact.cornerRadius(12).top, 8);
    EXPECT_EQ(compact.expandedCornerRadius(12).bottom, 38);
    // The style reaches QML as a string, so this spelling is part of the agreement between the
    // content and its view.
    EXPECT_EQ(compact.makeView().properties.value(QStringLiteral("style")), QStringLiteral("compact"));
    EXPECT_EQ(compact.priority(), 10);
    EXPECT_TRUE(compact.expandsOnTap());
}

TEST_F(ScreenRecordingContentTest, TheOutlineIsTheCommonOneWhenEitherSwitchAsksForIt)
{
    const QColor white = QColor::fromRgbF(1, 1, 1, 0.2f);
    const QColor red = QColor::fromRgbF(1, 0, 0, 0.3f);
    // Each switch is tried alone: with both off the outline is the recording's red, and the
    // argument or the stored setting by itself is enough to turn it white.
    EXPECT_EQ(content().strokeColor(), red);
    EXPECT_EQ(content(true).strokeColor(), white);
    settings.isScreenRecordingDefaultStrokeEnabled.set(true);
    EXPECT_EQ(content().strokeColor(), white);
}

// Answers each request with the folder given.
class AnsweringFolderChooser final : public FolderChooser {
public:
    // No value stands for a cancelled dialog.
    std::optional<QString> answer;
    QList<Request> requests;
    void begin(const Request& request, Completion completion) override
    {
        requests.append(request);
        // The completion runs inside begin(), so whatever the chooser stores is in place when its
        // call returns.
        completion(answer);
    }
};

TEST(ScreenCaptureFolderChooserTest, PathsShowWithATildeInsideTheHomeFolderAndUnchangedElsewhere)
{
    const QString home = QDir::homePath();
    struct Case {
        QString stored;
        QString shown;
    };
    // The fourth case is the delicate one: with the home folder /home/me, the path /home/meOther
    // begins with the same text but lies outside, so a match has to end at a path separator. A
    // path already in tilde form, and an empty one, pass through unchanged.
    for (const Case& row : {Case {QStringLiteral("~/Movies"), QStringLiteral("~/Movies")},
             Case {home + QStringLiteral("/Movies"), QStringLiteral("~/Movies")},
             Case {QStringLiteral("/srv/captures"), QStringLiteral("/srv/captures")},
             Case {home + QStringLiteral("Other"), home + QStringLiteral("Other")}, Case {QString(), QString()}}) {
        EXPECT_EQ(ScreenCaptureFolderChooser::shownPath(row.stored), row.shown) << row.stored.toStdString();
    }
}

TEST(ScreenCaptureFolderChooserTest, AChosenFolderIsStoredInItsTildeFormAndACancelChangesNothing)
{
    testing::InMemoryUserDefaults defaults;
    ScreenRecordingSettingsStore settings(defaults);
    AnsweringFolderChooser dialog;
    ScreenCaptureFolderChooser chooser(settings, dialog);
    // The dialog gives an absolute path, while the store must end up with the tilde form.
    dialog.answer = QDir::homePath() + QStringLiteral("/Movies");
    chooser.chooseRecordingsFolder(QStringLiteral("Recordings Folder"), QStringLiteral("Select"));
    EXPECT_EQ(settings.screenRecordingSavePath.value(), QStringLiteral("~/Movies"));
    // value(0) gives a default request when the list is empty, so a dialog that never opened fails
    // this check without an invalid access.
    EXPECT_EQ(dialog.requests.value(0).acceptLabel, QStringLiteral("Select"));
    // After the cancel, the recordings folder must keep its earlier choice and the screenshots
    // folder must stay unset.
    dialog.answer = std::nullopt;
    chooser.chooseRecordingsFolder(QString(), QString());
    chooser.chooseScreenshotsFolder(QString(), QString());
    EXPECT_EQ(settings.screenRecordingSavePath.value(), QStringLiteral("~/Movies"));
    EXPECT_EQ(settings.screenshotSavePath.value(), QString());
}

// The lines drawn between the page's rows: each divider's hairline, with the divider's own opacity.
QList<double> screenCaptureDividerOpacities(QQuickItem* item)
{
    QList<double> found;
    // QML adds a generated suffix to the class name of a type, so only the beginning can be
    // compared.
    if (QString::fromLatin1(item->metaObject()->className()).startsWith(QStringLiteral("SettingsRowDivider"))) {
        for (QQuickItem* line : item->childItems()) {
            // An item's opacity multiplies that of its children, so the product is what is seen:
            // 0.6 on the divider and 1 on the line give 0.6, whereas 0.6 on both would give 0.36.
            found.append(item->opacity() * line->opacity());
        }
    }
    // Goes down the visual tree, in which an item's place may differ from its place among QObject
    // children.
    for (QQuickItem* child : item->childItems()) {
        found += screenCaptureDividerOpacities(child);
    }
    return found;
}

// The Screen Capture page over a store, a folder dialog and the notch's outline settings of the test's own.
class ScreenCaptureSettingsPageTest : public ::testing::Test {
protected:
    ScreenCaptureSettingsPageTest()
    {
        // The import paths must be known before the component loads, since its imports are
        // resolved then.
        QmlModuleImports::addTo(engine);
        QQmlComponent component(&engine,
            QUrl(QStringLiteral("qrc:/Larkspire/Features/ScreenRecording/Views/ScreenCaptureSettingsView.qml")));
        // The objects are passed at creation, so the page's first bindings already find them. They
        // belong to the fixture, and the page only refers to them.
        QObject* made = component.createWithInitialProperties({
            {QStringLiteral("settings"), QVariant::fromValue(&settings)},
            {QStringLiteral("folders"), QVariant::fromValue(&folders)},
            {QStringLiteral("recording"), QVariant::fromValue(&recording)},
            {QStringLiteral("appearanceSettings"), QVariant::fromValue(appearance.model())},
        });
        page.reset(qobject_cast<QQuickItem*>(made));
        // A constructor can't use ASSERT, so a page that failed to load is only recorded here;
        // that is why each test begins by asserting the page.
        EXPECT_NE(page, nullptr) << component.errorString().toStdString();
    }
    // Finds an item by object name at any depth. A missing one is recorded as a failure and
    // returned as null, so callers assert the result before using it.
    QQuickItem* row(const QString& name) const
    {
        auto* found = page->findChild<QQuickItem*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QString english(const char* key)
    {
        // Takes the expected wording from the settings' own texts by key, so a test needn't change
        // when the wording does.
        return SettingsText().text(QString::fromLatin1(key), QStringLiteral("en"));
    }

    testing::InMemoryUserDefaults defaults;
    ScreenRecordingSettingsStore settings {defaults};
    AnsweringFolderChooser dialog;
    ScreenCaptureFolderChooser folders {settings, dialog};
    ManualScheduler clock;
    ScreenRecordingViewModel recording {std::make_unique<InactiveScreenRecordingMonitor>(), clock};
    NotchSettingsFixture appearance;
    QQmlEngine engine;
    // Declared last and so destroyed first, while the engine and the objects its bindings refer to
    // still exist.
    std::unique_ptr<QQuickItem> page;
};

TEST_F(ScreenCaptureSettingsPageTest, EveryDividerIsDrawnAtTheDividersOpacity)
{
    ASSERT_NE(page, nullptr);
    const QList<double> opacities = screenCaptureDividerOpacities(page.get());
    // Without this minimum the loop below would pass on an empty list, for instance if the divider
    // type were renamed.
    ASSERT_GE(opacities.size(), 2);
    for (const double opacity : opacities) {
        EXPECT_DOUBLE_EQ(opacity, 0.6);
    }
}

TEST_F(ScreenCaptureSettingsPageTest, TheOutlineSwitchIsGreyedAndDeafWhileTheRecordingActivityIsOff)
{
    ASSERT_NE(page, nullptr);
    QQuickItem* stroke = row(QStringLiteral("settings.activities.live.screenRecording.defaultStroke"));
    QQuickItem* style = row(QStringLiteral("settings.activities.live.screenRecording.style"));
    ASSERT_TRUE(stroke && style);
    // Off comes first and on second, on the same page, which shows that the row follows the
    // setting in both directions after loading.
    for (const bool isOn : {false, true}) {
        settings.isScreenRecordingLiveActivityEnabled.set(isOn);
        EXPECT_EQ(stroke->isEnabled(), isOn);
        EXPECT_DOUBLE_EQ(stroke->opacity(), isOn ? 1.0 : 0.5);
        EXPECT_TRUE(style->isEnabled()) << "the style picker stays usable";
    }
}

TEST_F(ScreenCaptureSettingsPageTest, TheSaveFolderShowsTheDesktopUntilOneIsChosenAndItsResetPutsTheDesktopBack)
{
    ASSERT_NE(page, nullptr);
    QQuickItem* savePath = row(QStringLiteral("settings.screenRecording.savePath"));
    ASSERT_NE(savePath, nullptr);
    // Searched for within this row and not the whole page, since a name as general as this one may
    // occur in other rows.
    auto* status = savePath->findChild<QQuickItem*>(QStringLiteral("statusText"));
    auto* choose = savePath->findChild<QQuickItem*>(QStringLiteral("settings.screenRecording.savePath.choose"));
    auto* reset = savePath->findChild<QQuickItem*>(QStringLiteral("settings.screenRecording.savePath.reset"));
    ASSERT_TRUE(status && choose && reset);
    // Status text, button label and reset button change together, so they are checked as one
    // state.
    const auto expectShown = [&](const QString& shown, const char* buttonKey, bool hasReset) {
        EXPECT_EQ(status->property("text").toString(), shown);
        EXPECT_EQ(choose->property("text").toString(), english(buttonKey));
        EXPECT_EQ(reset->isVisible(), hasReset);
    };
    expectShown(english("settings.screenRecording.desktopFormat").arg(ScreenCaptureFolderChooser::desktopPath()),
        "settings.common.choose", false);

    dialog.answer = QDir::homePath() + QStringLiteral("/Movies");
    // Invoking the signal runs the page's click handler directly, with no window or mouse event
    // needed. As the dialog answers at once, the setting can be checked on the next line.
    ASSERT_TRUE(QMetaObject::invokeMethod(choose, "clicked"));
    EXPECT_EQ(settings.screenRecordingSavePath.value(), QStringLiteral("~/Movies"));
    expectShown(QStringLiteral("~/Movies"), "settings.common.change", true);
    // This change goes straight to the store, past the dialog, to show that the row follows the
    // stored value and not just its own button.
    settings.screenRecordingSavePath.set(QStringLiteral("/srv/captures"));
    expectShown(QStringLiteral("/srv/captures"), "settings.common.change", true);

    ASSERT_TRUE(QMetaObject::invokeMethod(reset, "clicked"));
    // The reset empties the setting instead of storing the desktop's path; the row then shows the
    // desktop as its fallback.
    EXPECT_EQ(settings.screenRecordingSavePath.value(), QString());
    expectShown(english("settings.screenRecording.desktopFormat").arg(ScreenCaptureFolderChooser::desktopPath()),
        "settings.common.choose", false);
}

TEST_F(ScreenCaptureSettingsPageTest, TheStylePreviewsOutlineFollowsTheNotchOutlineAndBothDefaultOutlineSwitches)
{
    ASSERT_NE(page, nullptr);
    struct Case {
        bool notchStroke;
        bool applicationDefault;
        bool recordingDefault;
        QColor outline;
    };
    // The preview's red is a softer shade than the pure red expected of the content's
    // strokeColor() above, so the two constants can't be shared.
    const QColor red = QColor::fromRgbF(1, 0.231f, 0.188f, 0.3f);
    const QColor white = QColor::fromRgbF(1, 1, 1, 0.2f);
    // The first row shows that a switched-off notch outline wins over both default switches. In
    // the others the outline is on: red with neither default switch, white as soon as either one
    // is set.
    for (const Case& row : {Case {false, true, true, Qt::transparent}, Case {true, false, false, red},
             Case {true, true, false, white}, Case {true, false, true, white}}) {
        appearance.model()->setProperty("isShowNotchStrokeEnabled", row.notchStroke);
        appearance.model()->setProperty("isDefaultActivityStrokeEnabled", row.applicationDefault);
        settings.isScreenRecordingDefaultStrokeEnabled.set(row.recordingDefault);
        const QColor shown = page->property("previewStrokeColor").value<QColor>();
        // Compared as 8-bit channels, where 0.231 becomes 59 and 0.188 becomes 48, so finer
        // differences in how the colours are stored don't count. The transparent case must match
        // in its colour channels too, not just in its alpha of 0.
        EXPECT_EQ(shown.rgba(), row.outline.rgba()) << row.notchStroke << row.applicationDefault << row.recordingDefault
                                                    << " gave " << shown.name(QColor::HexArgb).toStdString();
    }
}

} // namespace
} // namespace larkspire
