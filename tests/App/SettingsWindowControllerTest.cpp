/*
 * Checks how the settings window controller brings a deep link to its root view. While the root
 * view is not ready, a target given to the controller is parked in the deep-link state and taken
 * when the view comes on screen; after that, targets go out as notifications that the view
 * follows. The fixture records these notifications in `delivered`, so an empty list after a show
 * means that the target took the parked route. Links posted by others count only once a show has
 * begun.
 */
#include "App/SettingsWindowController.h"
#include "Foundation/NotificationCenter.h"
#include "Settings/SettingsWindowTestModels.h"

#include <QQuickView>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

const QUrl rootView(QStringLiteral("qrc:/Larkspire/SettingsWindow/SettingsWindowRoot.qml"));

class SettingsWindowControllerTest : public ::testing::Test {
protected:
    SettingsWindowControllerTest()
    {
        for (const char* name : {"SelectSettingsSection", "SelectSettingsSubPage"}) {
            // Writes "name:value" with the first user-info entry as the value, such as
            // "SelectSettingsSubPage:permissions". firstKey() needs a map that is not empty, so
            // each notification of these two names must carry an entry.
            tokens.add(notifications.observe(QString::fromLatin1(name), nullptr, [this](const Notification& n) {
                delivered.append(n.name + QLatin1Char(':') + n.userInfo.value(n.userInfo.firstKey()).toString());
            }));
        }
    }

    NotificationCenter notifications;
    SubscriptionBag tokens;
    QStringList delivered;
    // Null until the controller runs its callback, so tests read it only after showWindow.
    std::unique_ptr<testing::SettingsWindowTestModels> models;
    // The models need the deep-link state that the controller hands to this callback, so they
    // cannot be built ahead of it. As the last member, the controller is destroyed first, while
    // `models` and `notifications` still exist.
    SettingsWindowController controller {notifications, rootView, [this](SettingsDeepLinkState& deepLinks) {
                                             models = std::make_unique<testing::SettingsWindowTestModels>(
                                                 notifications, deepLinks);
                                             return models->models.rootProperties();
                                         }};
};

TEST_F(SettingsWindowControllerTest, OpensAtASectionOnceTheRootViewIsReady)
{
    controller.showWindow(SettingsDeepLinkTarget::section(QStringLiteral("battery")));
    ASSERT_NE(controller.window(), nullptr);
    EXPECT_EQ(controller.window()->objectName(), QStringLiteral("LarkspireSettingsWindow"));
    EXPECT_EQ(controller.window()->minimumSize(), QSize(640, 500));
    EXPECT_TRUE(controller.deepLinkState().isReady());
    // The root view took the target as it came on screen.
    EXPECT_TRUE(delivered.isEmpty());
    EXPECT_FALSE(controller.deepLinkState().pendingTarget().has_value());
    EXPECT_EQ(models->models.root().selectedSection(), QStringLiteral("battery"));

    // On screen, the target goes out as a notification, which the root view follows.
    controller.showWindow(SettingsDeepLinkTarget::subPage(QStringLiteral("permissions")));
    EXPECT_EQ(delivered.last(), QStringLiteral("SelectSettingsSubPage:permissions"));
    EXPECT_EQ(models->models.root().selectedSection(), QStringLiteral("general"));
    EXPECT_EQ(models->models.root().shownSubPage(), QStringLiteral("permissions"));

    // Hidden, the window parks targets again.
    controller.window()->hide();
    EXPECT_FALSE(controller.deepLinkState().isReady());
}

TEST_F(SettingsWindowControllerTest, TheTitleIsTheTranslatedTextNotItsKey)
{
    controller.showWindow();
    ASSERT_NE(controller.window(), nullptr);
    EXPECT_EQ(controller.window()->title(), QStringLiteral("Larkspire Settings"));
}

TEST_F(SettingsWindowControllerTest, OnlyTheLatestTargetWaitsForTheRootView)
{
    controller.deepLinkState().storePendingTarget(SettingsDeepLinkTarget::section(QStringLiteral("smart")));
    controller.deepLinkState().storePendingTarget(SettingsDeepLinkTarget::section(QStringLiteral("vpn")));
    // With no root view ready this must neither post the target nor lose it: `delivered` stays
    // empty, and the later show still opens "vpn", the second of the two stored.
    controller.deliverPendingDeepLinkIfReady();
    EXPECT_TRUE(delivered.isEmpty());
    controller.showWindow();
    EXPECT_TRUE(delivered.isEmpty());
    EXPECT_EQ(models->models.root().selectedSection(), QStringLiteral("vpn"));
}

TEST_F(SettingsWindowControllerTest, ForeignNotificationsOnlyStoreWellTypedTargetsForAShowAndNeverOpenTheWindow)
{
    const auto postSubPage = [this] {
        notifications.post(QStringLiteral("SelectSettingsSubPage"), nullptr,
            {{QStringLiteral("subPage"), QStringLiteral("fileConverter")}});
    };
    // No show has begun yet, so this well-formed link must leave nothing pending.
    postSubPage();
    EXPECT_FALSE(controller.deepLinkState().pendingTarget().has_value());
    // From here on a posted link may be stored. This starts the show in the state alone, without a
    // window, so the controller must still have none at the end.
    controller.deepLinkState().beginShow();
    // The section is a number where text is expected, so nothing may be stored even during a show.
    notifications.post(QStringLiteral("SelectSettingsSection"), nullptr, {{QStringLiteral("section"), 7}});
    EXPECT_FALSE(controller.deepLinkState().pendingTarget().has_value());
    postSubPage();
    EXPECT_EQ(
        controller.deepLinkState().pendingTarget(), SettingsDeepLinkTarget::subPage(QStringLiteral("fileConverter")));
    EXPECT_EQ(controller.window(), nullptr);
}

TEST_F(SettingsWindowControllerTest, ALinkPostedWhileTheWindowIsClosedDoesNotTakeOverTheNextOpen)
{
    controller.showWindow(SettingsDeepLinkTarget::section(QStringLiteral("battery")));
    controller.window()->hide();
    // The window is hidden and no new show has begun, so this link is dropped. The next open,
    // without a target, stays on battery with no sub-page.
    notifications.post(QStringLiteral("SelectSettingsSubPage"), nullptr,
        {{QStringLiteral("subPage"), QStringLiteral("fileConverter")}});
    controller.showWindow();
    EXPECT_EQ(models->models.root().selectedSection(), QStringLiteral("battery"));
    EXPECT_EQ(models->models.root().shownSubPage(), QString());
    // Posted after a show, it opens its place in that show.
    controller.window()->hide();
    controller.showWindow();
    // The same notification as before, but now it follows a show, so the root view opens the
    // sub-page.
    notifications.post(QStringLiteral("SelectSettingsSubPage"), nullptr,
        {{QStringLiteral("subPage"), QStringLiteral("fileConverter")}});
    EXPECT_EQ(models->models.root().shownSubPage(), QStringLiteral("fileConverter"));
}

} // namespace
} // namespace larkspire
