/*
 * Tests which notices the hub puts on the notch, in what order and for how long. Helpers build
 * messages, mails, banners and drive events, which go to the hub's handler; the fixture then reads
 * back the notch's temporary content and its duration. The queue rules form a parameterised table,
 * where a row acts on the fixture and names the ids it expects, oldest first. An id is msg-, mail-
 * or sys- followed by the row number or banner id. The remaining tests cover drive notices,
 * opening a row and the switches of the banner capture.
 */
#include "App/Onboarding/NotchOnboardingEventsHandler.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/ExternalDrives/ExternalDriveNotchContent.h"
#include "Features/ExternalDrives/ExternalDriveNoticeModel.h"
#include "Features/Mail/MailManager.h"
#include "Features/Notifications/NotchNotificationsEventsHandler.h"
#include "Features/Notifications/NotificationsListModel.h"
#include "Features/Notifications/NotificationsNotchContent.h"
#include "Features/Notifications/NotificationsSettingsStore.h"
#include "Features/SystemNotifications/SystemNotificationsInterceptor.h"

#include "NotificationsTestContainer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace larkspire {
namespace {

// The row number decides identity: row 1 shows as msg-1, and sending it twice is the same notice
// again, not a second one.
MessagesMessage textMessage(qint64 rowID, const QString& text = QStringLiteral("Hi"))
{
    MessagesMessage message;
    message.rowID = rowID;
    message.sender = {QStringLiteral("+15551234"), QStringLiteral("Ada Lovelace"), std::nullopt, true};
    message.receivedDate = QDateTime::currentDateTime();
    message.parts = {text};
    return message;
}

MailMessage mailMessage(qint64 rowID, const QString& subject, std::optional<QString> summary = std::nullopt)
{
    MailMessage mail;
    mail.rowID = rowID;
    mail.subject = subject;
    mail.summary = std::move(summary);
    mail.receivedDate = QDateTime::currentDateTime();
    mail.senderInfo.displayName = QStringLiteral("Grace Hopper");
    return mail;
}

// The app name and the bundle identifier are what the cases on Messages and Mail vary. Without an
// identifier, the name is all there is to tell the source by.
SystemNotificationModel banner(const QString& id, const QString& appName, std::optional<QString> bundle = std::nullopt)
{
    SystemNotificationModel model;
    model.id = id;
    model.appName = appName;
    model.title = QStringLiteral("Title");
    model.bundleIdentifier = std::move(bundle);
    model.receivedDate = QDateTime::currentDateTime();
    return model;
}

// Both event types carry the same drive id, but just a connected drive gets a volume URL.
ExternalDriveModel stick(ExternalDriveEventType type, bool isEjectable = false)
{
    ExternalDriveModel drive;
    drive.id = QStringLiteral("/media/stick");
    drive.name = QStringLiteral("Stick");
    if (type == ExternalDriveEventType::connected) {
        drive.volumeURL = QUrl::fromLocalFile(QStringLiteral("/media/stick"));
    }
    drive.isEjectable = isEjectable;
    drive.eventType = type;
    return drive;
}

// The members are public because the lambdas in the queue table use them from outside the class.
// SetUp switches on the three sources that feed the queue, so a case that wants one off must do so
// itself. The drive switches keep their defaults.
class NotificationsHubTest : public ::testing::Test {
public:
    void SetUp() override
    {
        settings().isAppleMailNotificationsEnabled.set(true);
        settings().isMessagesNotificationsEnabled.set(true);
        settings().isSystemNotificationsEnabled.set(true);
    }

    NotificationsSettingsStore& settings() { return *setup.modules.hub->settings(); }
    NotchNotificationsEventsHandler& hub() { return *setup.modules.hub->handler(); }
    // The ids of the notices shown in the queue; empty when the queue is not on screen.
    QStringList shownQueue()
    {
        // Other content, such as a drive notice, has its own id and gives an empty list here. This
        // check comes before the cast, whose result is then used without a null test.
        if (setup.shownID() != NotificationsNotchContent::contentID()) {
            return {};
        }
        const auto* content = dynamic_cast<const NotificationsNotchContent*>(
            setup.notch().notchModel().temporaryNotificationContent.get());
        QStringList ids;
        for (const AppNotificationItem& item : content->items()) {
            ids.append(item.id());
        }
        return ids;
    }
    // -1 stands for no duration at all, which keeps it apart from 0, a duration that one case
    // expects.
    double shownDuration() { return setup.notch().engine().currentTemporaryNotificationDuration().value_or(-1); }

    testing::NotificationsTestContainer setup;
};

// One queue rule: what happens, then what the notch shows and for how long.
struct QueueCase {
    // Printed on failure. The generated test names use the index instead, since these phrases
    // contain spaces, which GoogleTest does not allow in a name.
    const char* name;
    std::function<void(NotificationsHubTest&)> act;
    QStringList shown;
    // Not compared when shown is empty, so its value is then of no account.
    double seconds;
};

// WithParamInterface adds the parameter to the existing fixture, which derives from plain Test and
// so also serves the TEST_F tests below.
class QueueRuleTest : public NotificationsHubTest, public ::testing::WithParamInterface<QueueCase> { };

TEST_P(QueueRuleTest, TheQueueShowsWhatTheRulesLeave)
{
    GetParam().act(*this);
    EXPECT_EQ(shownQueue(), GetParam().shown) << GetParam().name;
    if (!GetParam().shown.isEmpty()) {
        EXPECT_DOUBLE_EQ(shownDuration(), GetParam().seconds) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, QueueRuleTest,
    ::testing::Values(QueueCase {"three messages keep the newest two",
                          [](NotificationsHubTest& fixture) {
                              // Message 3 pushes out msg-1, the oldest. Cases that set no duration
                              // expect 8 seconds, so the 5 here can come just from this setting.
                              fixture.settings().messagesNotificationDuration.set(5);
                              for (qint64 row : {1, 2, 3}) {
                                  fixture.hub().handleMessagesMessage(textMessage(row));
                              }
                          },
                          {"msg-2", "msg-3"}, 5},
        QueueCase {"a repeat moves to the newest place",
            [](NotificationsHubTest& fixture) {
                // The queue goes from msg-1 to msg-1, mail-4. The repeat then takes msg-1 from the
                // front and puts it at the end, leaving mail-4, msg-1.
                fixture.hub().handleMessagesMessage(textMessage(1));
                fixture.hub().handleMailMessage(mailMessage(4, QStringLiteral("Hello")));
                fixture.hub().handleMessagesMessage(textMessage(1));
            },
            {"mail-4", "msg-1"}, 8},
        QueueCase {"a locked screen holds notices until it unlocks, for the last one's time",
            [](NotificationsHubTest& fixture) {
                // Mail gets 4 seconds while Messages keeps its default, so the 4 expected after
                // unlocking must be the time of the mail, which arrived last.
                fixture.settings().appleMailNotificationDuration.set(4);
                fixture.setup.notch().setLocked(true);
                fixture.hub().handleMessagesMessage(textMessage(1));
                fixture.hub().handleMailMessage(mailMessage(2, QStringLiteral("Hello")));
                EXPECT_TRUE(fixture.shownQueue().isEmpty());
                fixture.setup.notch().setLocked(false);
            },
            {"msg-1", "mail-2"}, 4},
        QueueCase {"locking hides the shown queue and unlocking brings it back for the Messages time",
            [](NotificationsHubTest& fixture) {
                // The queue holds just a banner, yet after unlocking it gets the 6 seconds set for
                // Messages. That differs from the case above, where the notices first arrived
                // during the lock.
                fixture.settings().messagesNotificationDuration.set(6);
                fixture.hub().handleSystemNotification(banner(QStringLiteral("b1"), QStringLiteral("Calendar")));
                EXPECT_EQ(fixture.shownQueue(), QStringList {"sys-b1"});
                fixture.setup.notch().setLocked(true);
                EXPECT_TRUE(fixture.shownQueue().isEmpty());
                fixture.setup.notch().setLocked(false);
            },
            {"sys-b1"}, 6},
        QueueCase {"other content empties the queue",
            [](NotificationsHubTest& fixture) {
                // The drive notice takes the place of msg-1, which is then forgotten: message 2
                // starts a new queue and does not bring it back.
                fixture.hub().handleMessagesMessage(textMessage(1));
                fixture.hub().handleExternalDriveEvent(stick(ExternalDriveEventType::connected));
                EXPECT_EQ(fixture.setup.shownID(), ExternalDriveNotchContent::contentID());
                fixture.hub().handleMessagesMessage(textMessage(2));
            },
            {"msg-2"}, 8},
        QueueCase {"scale 0 sends a duration of 0",
            [](NotificationsHubTest& fixture) {
                // The scale multiplies the duration, so 0 gives 0 seconds whatever the setting.
                // The notice is still put on the notch.
                fixture.setup.defaults.setValue(QStringLiteral("settings.temporary.durationScale"), 0.0);
                fixture.hub().handleMessagesMessage(textMessage(1));
            },
            {"msg-1"}, 0},
        QueueCase {"a playing audio message keeps the notice, then gives it the full time again",
            [](NotificationsHubTest& fixture) {
                fixture.settings().messagesNotificationDuration.set(7);
                fixture.hub().handleMessagesMessage(textMessage(1));
                // Looks the model up afresh on each call, because the shown content may have been
                // replaced since, here by the mail that arrives between the two reports.
                auto model = [&fixture] {
                    fixture.setup.settle();
                    return qobject_cast<NotificationsListModel*>(
                        fixture.setup.notch().notchModel().temporaryNotificationContent->makeView().model.data());
                };
                model()->reportAudioPlayback(true);
                // A turn of the event loop lets the report take effect before the mail comes.
                QTest::qWait(0);
                fixture.hub().handleMailMessage(mailMessage(2, QStringLiteral("Hello")));
                // The arriving mail must not bring back a finite time while the audio plays.
                EXPECT_TRUE(std::isinf(fixture.shownDuration()));
                model()->reportAudioPlayback(false);
                // The hub may take in the end of playback after the call returns, so wait for it
                // before the duration is compared. The 7 seconds are those of Messages, although
                // the mail is the newest notice.
                EXPECT_TRUE(QTest::qWaitFor([&fixture] { return !fixture.hub().isMessagesAudioPlaying(); }));
            },
            {"msg-1", "mail-2"}, 7},
        QueueCase {"switched-off sources drop their events",
            [](NotificationsHubTest& fixture) {
                fixture.settings().isMessagesNotificationsEnabled.set(false);
                fixture.settings().isAppleMailNotificationsEnabled.set(false);
                fixture.hub().handleMessagesMessage(textMessage(1));
                fixture.hub().handleMailMessage(mailMessage(2, QStringLiteral("Hello")));
            },
            QStringList {}, 0},
        QueueCase {"banners of Messages and Mail give way to their own sources",
            [](NotificationsHubTest& fixture) {
                // Banner a is recognised by its bundle identifier although its name says Chat.
                // Banners b and c have no identifier and go by name, where capitals make no
                // difference. Banner d belongs to neither source and stays.
                fixture.hub().handleSystemNotification(
                    banner(QStringLiteral("a"), QStringLiteral("Chat"), QStringLiteral("com.apple.MobileSMS")));
                fixture.hub().handleSystemNotification(banner(QStringLiteral("b"), QStringLiteral("My MESSAGES")));
                fixture.hub().handleSystemNotification(banner(QStringLiteral("c"), QStringLiteral("Thunderbird Mail")));
                fixture.hub().handleSystemNotification(banner(QStringLiteral("d"), QStringLiteral("Calendar")));
            },
            {"sys-d"}, 8},
        QueueCase {"with their sources off those banners show",
            [](NotificationsHubTest& fixture) {
                // With both sources off, nothing else would report these events, so the same
                // banners a and c are now let through.
                fixture.settings().isMessagesNotificationsEnabled.set(false);
                fixture.settings().isAppleMailNotificationsEnabled.set(false);
                fixture.hub().handleSystemNotification(
                    banner(QStringLiteral("a"), QStringLiteral("Chat"), QStringLiteral("com.apple.MobileSMS")));
                fixture.hub().handleSystemNotification(banner(QStringLiteral("c"), QStringLiteral("Thunderbird Mail")));
            },
            {"sys-a", "sys-c"}, 8},
        QueueCase {"events during onboarding are dropped and not replayed",
            [](NotificationsHubTest& fixture) {
                // The mails go in through the manager's callback and not straight to the hub, so
                // the container's wiring is tested too. Mail 9 comes while onboarding is up, mail
                // 10 after it; seeing mail-10 alone shows that 9 was not kept for later.
                fixture.setup.container.onboardingHandler().present(OnboardingSteps::first);
                fixture.setup.settle();
                MailManager& mail = *fixture.setup.modules.mail->manager();
                mail.onMessageReceived(mailMessage(9, QStringLiteral("During")));
                fixture.setup.container.onboardingHandler().hideOnboarding(true);
                fixture.setup.settle();
                mail.onMessageReceived(mailMessage(10, QStringLiteral("After")));
            },
            {"mail-10"}, 8}),
    [](const ::testing::TestParamInfo<QueueCase>& param) { return "case" + std::to_string(param.index); });

TEST_F(NotificationsHubTest, DriveNoticesFollowTheirSwitchesAndActOnTheirVolume)
{
    const ExternalDriveModel ejected = stick(ExternalDriveEventType::ejected);
    settings().isExternalDrivesShowEjectedEnabled.set(false);
    hub().handleExternalDriveEvent(ejected);
    EXPECT_EQ(setup.shownID(), QString());

    settings().externalDrivesNotificationDuration.set(3);
    // If this scale applied to drives, the 3 seconds would become 6.
    setup.defaults.setValue(QStringLiteral("settings.temporary.durationScale"), 2.0);
    hub().handleExternalDriveEvent(stick(ExternalDriveEventType::connected, true));
    EXPECT_EQ(setup.shownID(), ExternalDriveNotchContent::contentID());
    // Not scaled.
    EXPECT_DOUBLE_EQ(shownDuration(), 3);
    // Not held either: a drive notice arriving while locked still shows.
    setup.notch().setLocked(true);
    // Switched on again, since the ejected event would otherwise be dropped by its switch, as at
    // the start of the test, and say nothing about the lock.
    settings().isExternalDrivesShowEjectedEnabled.set(true);
    hub().handleExternalDriveEvent(ejected);
    EXPECT_EQ(setup.shownID(), ExternalDriveNotchContent::contentID());
    EXPECT_TRUE(hub().heldNotifications().isEmpty());
}

TEST_F(NotificationsHubTest, OpeningARowHidesTheNotice)
{
    hub().handleSystemNotification(banner(QStringLiteral("b1"), QStringLiteral("Calendar")));
    // Lets pending work finish, so that the view model is asked of content that is in place.
    setup.settle();
    auto* model = qobject_cast<NotificationsListModel*>(
        setup.notch().notchModel().temporaryNotificationContent->makeView().model.data());
    ASSERT_NE(model, nullptr);
    // Rows are opened by notice id, prefix included. Opening also takes the notice out of the
    // recent list.
    model->open(QStringLiteral("sys-b1"));
    EXPECT_EQ(setup.shownID(), QString());
    EXPECT_TRUE(hub().recentNotifications().isEmpty());
}

TEST_F(NotificationsHubTest, ASettingsSwitchStartsTheBannerCapture)
{
    SystemNotificationsInterceptor& interceptor = *setup.modules.banners->interceptor();
    // SetUp has already switched this source on. Turning it off first makes the last check depend
    // on the switch being followed.
    settings().isSystemNotificationsEnabled.set(false);
    EXPECT_FALSE(interceptor.isEnabled());
    // Changed while the capture is off: the interceptor has to take on the new value even then.
    settings().isSystemNotificationsHideNativeEnabled.set(false);
    EXPECT_FALSE(interceptor.hideNativeBanners());
    settings().isSystemNotificationsEnabled.set(true);
    EXPECT_TRUE(interceptor.isEnabled());
}

} // namespace
} // namespace larkspire
