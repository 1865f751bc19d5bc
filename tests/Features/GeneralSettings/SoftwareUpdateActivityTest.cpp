/*
 * Calls the handlers of a fake update framework and checks what an updater makes of them on the
 * notch. A report goes from the handler to the updater, from there to the activity, and then to
 * the displayed live content, so a test calls deliver() between a report and its checks. The QML
 * views are made from the content's own descriptions and read by object name. The last test needs
 * no notch and asks the content for its sizes, radii and stroke directly.
 */
#include "Features/GeneralSettings/SoftwareUpdateActivity.h"
#include "Features/GeneralSettings/SoftwareUpdateNotchContent.h"

#include "Core/Notch/NotchViewModelFixture.h"
#include "Core/Updates/FakeUpdateFramework.h"
#include "Core/Updates/SoftwareUpdater.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The updater over a framework the test drives, its activity in a notch on the test's clock.
class SoftwareUpdateActivityTest : public testing::NotchViewModelFixture {
protected:
    // The framework's reports reach the updater on a later turn of the main loop.
    void deliver()
    {
        // The event loop goes first: while a report is still queued there, settle() has nothing
        // new to work on.
        QCoreApplication::processEvents();
        settle();
    }
    std::unique_ptr<QQuickItem> view(const NotchViewDescription& description)
    {
        QmlModuleImports::addTo(engine);
        QQmlComponent component(&engine, description.component);
        // The model is handed over at creation, so the view's first bindings already see it.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("model"), QVariant::fromValue(description.model.data())}}));
        EXPECT_TRUE(object) << component.errorString().toStdString();
        // A component that failed to load gives null, since qobject_cast passes null through;
        // callers check the result before using it.
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(object.release()));
    }
    static QVariant shown(const QQuickItem& root, const char* name, const char* property)
    {
        const auto* item = root.findChild<QObject*>(QString::fromLatin1(name));
        // A missing item yields a readable marker, so the comparison fails with a message instead
        // of dereferencing null.
        return item ? item->property(property) : QVariant(QStringLiteral("<none>"));
    }

    ::larkspire::testing::FakeUpdateFramework framework;
    // Member order matters: the updater takes the framework above, the activity takes the updater,
    // and destruction runs the other way round.
    SoftwareUpdater updater {framework, clock};
    int pageOpenings = 0;
    SoftwareUpdateActivity activity {updater, *viewModel, [this] { ++pageOpenings; }};
    QQmlEngine engine;
};

TEST_F(SoftwareUpdateActivityTest, AnOfferedUpdateStaysInTheNotchUntilTheFlowEndsWithoutADownload)
{
    settle();
    EXPECT_EQ(displayedLive(), QString());
    framework.handlers.validUpdateFound({QStringLiteral("2.1"), QStringLiteral("214")});
    deliver();
    ASSERT_EQ(displayedLive(), QStringLiteral("settings.softwareUpdate"));
    // The shared pointer keeps the content alive for the checks, whatever the notch shows next.
    const NotchContentPointer content = viewModel->displayedNotchModel().liveActivityContent;
    EXPECT_EQ(content->priority(), 10002);
    EXPECT_TRUE(content->isExpandable() && content->expandsOnTap());
    // Unrelated changes of the updater send nothing again.
    framework.handlers.canCheckChanged(false);
    deliver();
    EXPECT_TRUE(viewModel->engine().queuedCommands().empty());
    // No installation was handed over before the flow ended, so the offer is withdrawn.
    framework.handlers.updateFlowWillEnd();
    deliver();
    EXPECT_EQ(displayedLive(), QString());
}

TEST_F(SoftwareUpdateActivityTest, ADownloadedUpdateOutlastsTheFlowAndItsButtonInstallsIt)
{
    int installs = 0;
    framework.handlers.validUpdateFound({QStringLiteral("2.1"), QString()});
    deliver();
    const NotchContentPointer content = viewModel->displayedNotchModel().liveActivityContent;
    ASSERT_TRUE(content);
    // Both views are made while the update is only on offer and are kept, so the later checks show
    // that they follow the updater without being made again.
    const std::unique_ptr<QQuickItem> compact = view(content->makeView());
    const std::unique_ptr<QQuickItem> expanded = view(content->makeExpandedView());
    ASSERT_TRUE(compact && expanded);
    EXPECT_EQ(shown(*compact, "updateSymbol", "symbolName"), QStringLiteral("arrow.down.circle.dotted"));
    EXPECT_EQ(shown(*expanded, "updateTitle", "text"), QStringLiteral("Update Available"));
    EXPECT_EQ(shown(*expanded, "updateVersion", "text"), QStringLiteral("Version 2.1"));

    // This must come before the flow's end: with an installation in hand the activity stays, where
    // the test above sees it go.
    framework.handlers.willInstallOnQuit({QStringLiteral("2.2"), QStringLiteral("220")}, [&installs] { ++installs; });
    framework.handlers.updateFlowWillEnd();
    deliver();
    EXPECT_EQ(displayedLive(), QStringLiteral("settings.softwareUpdate"));
    EXPECT_EQ(shown(*compact, "updateSymbol", "symbolName"), QStringLiteral("arrow.clockwise.circle.fill"));
    EXPECT_EQ(shown(*expanded, "updateTitle", "text"), QStringLiteral("Ready to Update"));
    EXPECT_EQ(shown(*expanded, "updateVersion", "text"), QStringLiteral("Version 2.2 (220)"));
    // Calling the signal by name presses the button without a window or pointer event. It runs
    // directly on this thread, so the count can be read on the next line.
    QMetaObject::invokeMethod(expanded->findChild<QObject*>(QStringLiteral("updateAction")), "clicked");
    EXPECT_EQ(installs, 1);
    // The kept installation runs once; the next press shows the update instead.
    QMetaObject::invokeMethod(expanded->findChild<QObject*>(QStringLiteral("updateAction")), "clicked");
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(framework.userChecks, 1);
}

TEST_F(SoftwareUpdateActivityTest, ItsWindowLinkOpensTheUpdatePage)
{
    framework.handlers.updateLeftToTheProgram({QStringLiteral("3.0"), QStringLiteral("3.0")});
    deliver();
    ASSERT_EQ(displayedLive(), QStringLiteral("settings.softwareUpdate"));
    // Following the link runs the callback given to the activity, which here only counts.
    viewModel->openActiveWindowLink();
    settle();
    EXPECT_EQ(pageOpenings, 1);
}

TEST(SoftwareUpdateNotchContentTest, ItsGeometryInBothForms)
{
    ::larkspire::testing::FakeUpdateFramework framework;
    ManualScheduler clock;
    SoftwareUpdater updater(framework, clock);
    // The empty callback leaves the content without a window link, as the last check expects.
    const SoftwareUpdateNotchContent content(updater, {});
    // Against the 200 by 32 base, the closed notch is 70 wider at the same height, and the
    // expanded one 120 wider and 65 taller.
    EXPECT_EQ(content.size(200, 32), QSizeF(270, 32));
    EXPECT_EQ(content.expandedSize(200, 32), QSizeF(320, 97));
    EXPECT_EQ(content.dynamicIslandSize(200, 32), QSizeF(240, 32));
    EXPECT_EQ(content.expandedDynamicIslandSize(200, 32), QSizeF(380, 92));
    EXPECT_EQ(content.cornerRadius(10), (NotchCornerRadii {6, 10}));
    EXPECT_EQ(content.expandedCornerRadius(10), (NotchCornerRadii {24, 34}));
    // A height of 32 gives 16, half of it, which rounds the ends fully.
    EXPECT_DOUBLE_EQ(content.dynamicIslandCornerRadius(32), 16);
    EXPECT_DOUBLE_EQ(content.expandedDynamicIslandCornerRadius(32), 16);
    EXPECT_EQ(content.strokeColor(), QColor::fromRgbF(1, 1, 1, 0.2f));
    EXPECT_FALSE(content.windowLink());
}

} // namespace
} // namespace larkspire
