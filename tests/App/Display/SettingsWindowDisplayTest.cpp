#include "App/Display/LaunchedNotchDelegate.h"
#include "Support/TestDisplay.h"

#include <QQuickItem>
#include <QQuickView>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::TestDisplay::waitUntil;

class SettingsWindowDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testing::TestDisplay::isAvailable()) {
            GTEST_SKIP() << testing::TestDisplay::skipReason();
        }
        ASSERT_TRUE(launched.launch());
    }

    SettingsWindowController& controller() { return launched.delegate().settingsWindowController(); }
    SettingsRootViewModel& root() { return launched.delegate().settingsWindowModels()->root(); }
    QQuickItem* item(const char* name)
    {
        return controller().window()->rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    // Opens the window as the tray menu's Settings entry does, and waits until it is on screen.
    bool openFromTheTrayMenu()
    {
        launched.delegate().menuBarCommands().showSettings();
        return controller().window() != nullptr && waitUntil([&] { return controller().window()->isExposed(); })
            && launched.delegate().settingsWindowModels() != nullptr;
    }

    testing::LaunchedNotchDelegate launched;
};

TEST_F(SettingsWindowDisplayTest, TheTrayMenuOpensTheWindowWhereTypingSearches)
{
    ASSERT_TRUE(openFromTheTrayMenu());
    EXPECT_EQ(controller().window()->title(), QStringLiteral("Larkspire Settings"));
    EXPECT_EQ(root().currentTitle(), QStringLiteral("General"));

    QQuickItem* search = item("settings.search");
    ASSERT_NE(search, nullptr);
    const QPoint field
        = controller().window()->mapToGlobal(search->mapToScene(QPointF(20, search->height() / 2)).toPoint());
    ASSERT_TRUE(testing::TestDisplay::clickOn(controller().window()->winId(), field));
    ASSERT_TRUE(waitUntil([&] { return search->hasActiveFocus(); })) << "the click did not focus the search";
    ASSERT_TRUE(
        testing::TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("charging")}));
    EXPECT_TRUE(waitUntil([&] { return root().currentTitle() == QLatin1String("Battery"); }))
        << root().currentTitle().toStdString();
    // The search chose the section: it is not the one remembered.
    EXPECT_EQ(launched.defaults().storedValue(QStringLiteral("settings.root.selection")), QVariant());
}

TEST_F(SettingsWindowDisplayTest, ADeepLinkOpensItsPlaceAndFeaturePagesComeFromTheirModules)
{
    controller().showWindow(SettingsDeepLinkTarget::subPage(QStringLiteral("fileTray")));
    ASSERT_TRUE(waitUntil([&] { return controller().window()->isExposed(); }));
    EXPECT_EQ(root().selectedSection(), QStringLiteral("drop"));
    EXPECT_EQ(root().shownSubPage(), QStringLiteral("fileTray"));
    EXPECT_EQ(root().currentTitle(), QStringLiteral("Tray"));

    // On screen, a link from a feature goes through the notification the window follows.
    controller().showWindow(SettingsDeepLinkTarget::section(QStringLiteral("focus")));
    EXPECT_EQ(root().currentTitle(), QStringLiteral("Focus"));
    EXPECT_TRUE(waitUntil([&] { return item("settings.focus.root") != nullptr; }))
        << "the Focus feature's own page is not shown";
}

TEST_F(SettingsWindowDisplayTest, ARestartOpensTheLastSectionChosen)
{
    ASSERT_TRUE(openFromTheTrayMenu());
    root().selectSection(QStringLiteral("lockScreen"));
    EXPECT_EQ(root().currentTitle(), QStringLiteral("Lock Screen"));

    ASSERT_TRUE(launched.relaunch());
    ASSERT_TRUE(openFromTheTrayMenu());
    EXPECT_EQ(root().selectedSection(), QStringLiteral("lockScreen"));
    EXPECT_EQ(root().currentTitle(), QStringLiteral("Lock Screen"));
    EXPECT_FALSE(root().canNavigateBack());
}

} // namespace
} // namespace larkspire
