/*
 * Launches the real notch on a test display, moves the real pointer with xdotool and checks what
 * the inbox page shows. SetUp delivers one mail, launches, and leaves two home pages on. The test
 * opens the pages twice, first with the smart inbox off and then with it on, and has to let the
 * notch collapse in between. The program answers through events and animation, so steps wait for a
 * condition before the next one relies on it.
 */
#include "Features/Inbox/InboxFeatureModule.h"
#include "Features/Inbox/InboxViewModel.h"

#include "App/Display/LaunchedNotchDelegate.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/HomePages.h"
#include "Features/HomePage/HomePageNotchContent.h"
#include "Features/HomePage/HomePagePager.h"
#include "Features/Mail/MailDatabaseReader.h"
#include "Features/Mail/MailDatabaseWatcher.h"
#include "Features/Mail/MailFixture.h"
#include "Features/Smart/SmartFeatureModule.h"
#include "Features/Smart/SmartSettingsStore.h"
#include "Foundation/NotificationCenter.h"
#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::TestDisplay::waitUntil;

// The inbox home page in the program's own notch, the only home page left on,
// opened by resting the pointer on the idle notch.
class InboxPageDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp and keeps the test body from running; TearDown still
        // runs.
        ASSERT_TRUE(testing::TestDisplay::isAvailable()) << "the test session provides an X display";
        // Received before the launch, so the mail is already there when the program starts.
        home.receive(1, QStringLiteral("Ann Lee <ann@example.com>"), QStringLiteral("Can you review this?"),
            QStringLiteral("The draft is attached."));
        ASSERT_TRUE(launched.launch());
        // The inbox and the page before it, paged to with the wheel as a user does.
        QList<HomePages> others = allHomePages();
        // The setting lists the pages that are off, so the two to keep are taken out of the full
        // list.
        others.removeOne(HomePages::aiUsage);
        others.removeOne(HomePages::inbox);
        launched.delegate().container().settingsViewModel().homePage().homePageDisabled.set(others);
        ASSERT_TRUE(waitUntil([&] { return liveActivityID() == u"home.active"; }));
    }
    // The pointer belongs to the display and outlives the test. Parking it away from the notch
    // keeps the next launch from starting under it.
    void TearDown() override { pointAt(QPoint(300, 700)); }

    NotchViewModel& notch() { return launched.delegate().container().notchViewModel(); }
    // Gives an empty string while there is no live activity, so it can be polled right after the
    // launch.
    QString liveActivityID()
    {
        const NotchContentPointer& content = notch().notchModel().liveActivityContent;
        return content ? content->id() : QString();
    }
    // Null means either that there is no inbox module or that its view model has not been made
    // yet.
    InboxViewModel* inbox()
    {
        for (const auto& module : launched.delegate().container().features().modules()) {
            if (auto* inbox = dynamic_cast<InboxFeatureModule*>(module.get())) {
                return inbox->hasViewModel() ? inbox->viewModel() : nullptr;
            }
        }
        return nullptr;
    }
    static bool pointAt(QPoint point)
    {
        return testing::TestDisplay::run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
    }
    // Rests the pointer on the notch, then turns the wheel a notch on to the inbox.
    bool openHomePages()
    {
        // The rectangle is in screen coordinates, which is what xdotool's mousemove takes. It is
        // empty when there is no active notch, and the checks stop there before it is read.
        const std::optional<QRectF> notchRect = launched.delegate().activeNotchScreenRect();
        if (!notchRect || !pointAt(notchRect->center().toPoint())
            || !waitUntil([&] { return notch().notchModel().isLiveActivityExpanded; })) {
            return false;
        }
        // The panel may already be on the inbox. Turning the wheel then would page away from it,
        // so this case returns early.
        const auto* pages = dynamic_cast<const HomePageNotchContent*>(notch().notchModel().liveActivityContent.get());
        if (pages != nullptr && pages->page() == HomePages::inbox) {
            return true;
        }
        // Once the panel has opened under the pointer.
        QQuickItem* surface
            = testing::findItem(launched.delegate().window()->contentItem(), QStringLiteral("notchSurface"));
        // Waiting for the surface to come to rest lets the wheel turn land on the panel in its
        // final place. Button 5 is a wheel step down in X11.
        return surface != nullptr && testing::waitUntilAtRest(surface)
            && testing::TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("5")})
            && waitUntil([&] {
                   // The content is fetched again at each poll, because the pointer in pages was
                   // taken before the wheel turned.
                   const auto* shown
                       = dynamic_cast<const HomePageNotchContent*>(notch().notchModel().liveActivityContent.get());
                   return shown != nullptr && shown->page() == HomePages::inbox;
               });
    }
    // The item of that name on the notch, when it shows.
    QQuickItem* shown(const QString& name)
    {
        // An item that is in the tree but hidden counts as absent, so callers can wait for a view
        // to appear or take over from another.
        QQuickItem* item = testing::findItem(launched.delegate().window()->contentItem(), name);
        return item != nullptr && item->isVisible() ? item : nullptr;
    }
    void switchInboxSmartOn()
    {
        for (const auto& module : launched.delegate().container().features().modules()) {
            if (auto* smart = dynamic_cast<SmartFeatureModule*>(module.get())) {
                smart->settings()->isSmartModeEnabled.set(true);
                smart->settings()->isSmartInboxEnabled.set(true);
            }
        }
    }

    // Declared before launched, so the mail exists first and the program is destroyed before it.
    testing::MailHome home;
    testing::LaunchedNotchDelegate launched;
};

// The first half checks the note shown while the smart inbox is off, the second the ranked reply
// once it is on. The view model made by the first opening is the one the second half relies on.
TEST_F(InboxPageDisplayTest, ItExplainsWhatIsMissingThenRanksTheMailThatNeedsAReply)
{
    ASSERT_TRUE(openHomePages());
    ASSERT_TRUE(waitUntil([&] { return shown(QStringLiteral("inboxDisconnected")) != nullptr; }))
        << "Inbox Smart is off";
    // The note can be visible before it carries this reason, so the text is waited for separately
    // and looked up anew each time. Comparing with inboxSmartOffReason() leaves the wording free
    // to change.
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* note = shown(QStringLiteral("inboxDisconnected"));
        const QQuickItem* reason = note ? testing::findItem(note, QStringLiteral("inboxNoteTitle")) : nullptr;
        return reason != nullptr && reason->property("text").toString() == InboxViewModel::inboxSmartOffReason();
    }));
    const QQuickItem* reason
        = testing::findItem(shown(QStringLiteral("inboxDisconnected")), QStringLiteral("inboxNoteTitle"));
    // Text can be cut while the panel is still growing and fit once it has its full width, so a
    // first truncated reading is no failure.
    EXPECT_TRUE(waitUntil([&] { return !reason->property("truncated").toBool(); }, 3000))
        << "the reason is cut to " << reason->property("lineCount").toInt() << " lines of " << reason->height()
        << " points in " << reason->width();
    ASSERT_TRUE(pointAt(QPoint(300, 700)));
    // Without this wait openHomePages() could find the notch still expanded from the first opening
    // and go on without a new one.
    ASSERT_TRUE(waitUntil([&] { return !notch().notchModel().isLiveActivityExpanded; }));

    switchInboxSmartOn();
    ASSERT_NE(inbox(), nullptr) << "made by the page";
    // What Mail's watcher posts for a new mail.
    for (const MailMessage& message : MailDatabaseReader().messages(0)) {
        NotificationCenter::defaultCenter().post(
            mailDatabaseDidReceiveMessage, nullptr, {{QStringLiteral("message"), QVariant::fromValue(message)}});
    }
    ASSERT_TRUE(openHomePages());
    ASSERT_TRUE(waitUntil([&] { return shown(QStringLiteral("inboxReplies")) != nullptr; }))
        << "paging to the inbox ranks it again";
    const QQuickItem* subject = shown(QStringLiteral("inboxSubject"));
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(subject->property("text").toString(), QStringLiteral("Can you review this?"));
    const QQuickItem* sender = shown(QStringLiteral("inboxSender"));
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(sender->property("text").toString(), QStringLiteral("Ann Lee"));
}

} // namespace
} // namespace larkspire
