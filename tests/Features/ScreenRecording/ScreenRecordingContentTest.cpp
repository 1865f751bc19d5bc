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
#include "Support/InMemoryUserDefaults.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class ScreenRecordingContentTest : public ::testing::Test {
protected:
    ScreenRecordingContent content(bool isApplicationDefaultStrokeEnabled = false)
    {
        return ScreenRecordingContent(viewModel, settings, isApplicationDefaultStrokeEnabled);
    }

    testing::InMemoryUserDefaults defaults;
    ScreenRecordingSettingsStore settings {defaults};
    ManualScheduler clock;
    ScreenRecordingViewModel viewModel {std::make_unique<InactiveScreenRecordingMonitor>(), clock};
};

TEST_F(ScreenRecordingContentTest, TheCompactStyleIsNarrowerInTheNotchAndInThePill)
{
    const ScreenRecordingContent detailed = content();
    settings.screenRecordingStyle.set(ScreenRecordingStyle::compact);
    const ScreenRecordingContent compact = content();
    EXPECT_EQ(detailed.size(190, 38), QSizeF(305, 38));
    EXPECT_EQ(detailed.size(190, 38).width() - compact.size(190, 38).width(), 55);
    EXPECT_EQ(detailed.dynamicIslandSize(190, 38).width() - compact.dynamicIslandSize(190, 38).width(), 60);
    EXPECT_EQ(compact.expandedSize(190, 38), QSizeF(320, 98));
    EXPECT_EQ(compact.expandedDynamicIslandSize(190, 38), QSizeF(350, 88));
    EXPECT_EQ(compact.cornerRadius(12).top, 8);
    EXPECT_EQ(compact.expandedCornerRadius(12).bottom, 38);
    EXPECT_EQ(compact.makeView().properties.value(QStringLiteral("style")), QStringLiteral("compact"));
    EXPECT_EQ(compact.priority(), 10);
    EXPECT_TRUE(compact.expandsOnTap());
}

TEST_F(ScreenRecordingContentTest, TheOutlineIsTheCommonOneWhenEitherSwitchAsksForIt)
{
    const QColor white = QColor::fromRgbF(1, 1, 1, 0.2f);
    const QColor red = QColor::fromRgbF(1, 0, 0, 0.3f);
    EXPECT_EQ(content().strokeColor(), red);
    EXPECT_EQ(content(true).strokeColor(), white);
    settings.isScreenRecordingDefaultStrokeEnabled.set(true);
    EXPECT_EQ(content().strokeColor(), white);
}

// Answers each request with the folder given.
class AnsweringFolderChooser final : public FolderChooser {
public:
    std::optional<QString> answer;
    QList<Request> requests;
    void begin(const Request& request, Completion completion) override
    {
        requests.append(request);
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
    dialog.answer = QDir::homePath() + QStringLiteral("/Movies");
    chooser.chooseRecordingsFolder(QStringLiteral("Recordings Folder"), QStringLiteral("Select"));
    EXPECT_EQ(settings.screenRecordingSavePath.value(), QStringLiteral("~/Movies"));
    EXPECT_EQ(dialog.requests.value(0).acceptLabel, QStringLiteral("Select"));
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
    if (QString::fromLatin1(item->metaObject()->className()).startsWith(QStringLiteral("SettingsRowDivider"))) {
        for (QQuickItem* line : item->childItems()) {
            found.append(item->opacity() * line->opacity());
        }
    }
    for (QQuickItem* child : item->childItems()) {
        found += screenCaptureDividerOpacities(child);
    }
    return found;
}

TEST(ScreenCaptureSettingsPageTest, EveryDividerIsDrawnAtTheDividersOpacity)
{
    testing::InMemoryUserDefaults defaults;
    ScreenRecordingSettingsStore settings(defaults);
    AnsweringFolderChooser chooser;
    ScreenCaptureFolderChooser folders(settings, chooser);
    ManualScheduler clock;
    ScreenRecordingViewModel recording {std::make_unique<InactiveScreenRecordingMonitor>(), clock};
    NotchSettingsFixture appearance;
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QQmlComponent component(
        &engine, QUrl(QStringLiteral("qrc:/Larkspire/Features/ScreenRecording/Views/ScreenCaptureSettingsView.qml")));
    std::unique_ptr<QObject> page(component.createWithInitialProperties({
        {QStringLiteral("settings"), QVariant::fromValue(&settings)},
        {QStringLiteral("folders"), QVariant::fromValue(&folders)},
        {QStringLiteral("recording"), QVariant::fromValue(&recording)},
        {QStringLiteral("appearanceSettings"), QVariant::fromValue(appearance.model())},
    }));
    ASSERT_NE(page, nullptr) << component.errorString().toStdString();
    const QList<double> opacities = screenCaptureDividerOpacities(qobject_cast<QQuickItem*>(page.get()));
    ASSERT_GE(opacities.size(), 2);
    for (const double opacity : opacities) {
        EXPECT_DOUBLE_EQ(opacity, 0.6);
    }
}

} // namespace
} // namespace larkspire
