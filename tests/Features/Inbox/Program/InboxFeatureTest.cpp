#include "Features/Inbox/InboxFeatureModule.h"
#include "Features/Inbox/InboxViewModel.h"

#include "App/AppContainer.h"
#include "App/Onboarding/NotchOnboardingEventsHandler.h"
#include "Core/Data/SqliteConnection.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Features/HomePage/HomePageFeatureModule.h"
#include "Features/Mail/MailDatabaseReader.h"
#include "Features/Mail/MailDatabaseWatcher.h"
#include "Features/Mail/MailFixture.h"
#include "Features/Smart/SmartFeatureModule.h"
#include "Features/Smart/SmartSettingsStore.h"
#include "Foundation/NotificationCenter.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/QuickItems.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

FeatureModuleList inboxModules()
{
    FeatureModuleList modules;
    auto smart = std::make_unique<SmartFeatureModule>();
    SmartFeatureModule* smartFeature = smart.get();
    modules.push_back(std::move(smart));
    modules.push_back(std::make_unique<InboxFeatureModule>(smartFeature));
    modules.push_back(std::make_unique<HomePageFeatureModule>());
    return modules;
}

// The program's composition root with Smart, the inbox and the home pages.
class InboxFeatureTest : public ::testing::Test {
protected:
    void SetUp() override { container.notchEventCoordinator(); }
    InboxFeatureModule& inbox() { return dynamic_cast<InboxFeatureModule&>(*container.features().modules()[1]); }
    SmartSettingsStore& smart()
    {
        return *dynamic_cast<SmartFeatureModule&>(*container.features().modules().front()).settings();
    }
    void switchInboxSmart(bool on)
    {
        smart().isSmartModeEnabled.set(on);
        smart().isSmartInboxEnabled.set(on);
    }
    // What the Mail watcher posts for each new message of the index.
    static void postNewMail()
    {
        for (const MailMessage& message : MailDatabaseReader().messages(0)) {
            NotificationCenter::defaultCenter().post(
                mailDatabaseDidReceiveMessage, nullptr, {{QStringLiteral("message"), QVariant::fromValue(message)}});
        }
    }
    NotchViewDescription inboxPage()
    {
        for (const FeatureHomePage& page : container.features().homePages()) {
            if (page.page == QStringLiteral("inbox")) {
                return page.view();
            }
        }
        return {};
    }

    testing::MailHome home;
    testing::InMemoryUserDefaults defaults;
    // The reset of all local data clears the keyring too, which it reaches through the keychain module.
    AppContainer container {defaults, true, std::nullopt, inboxModules(), QStringLiteral(LARKSPIRE_KEYCHAIN_MODULE)};
};

TEST_F(InboxFeatureTest, NewMailOutsideOnboardingIsRankedWhileInboxSmartIsOn)
{
    EXPECT_FALSE(inbox().hasViewModel()) << "made on first use";
    home.receive(1, QStringLiteral("Ann Lee <ann@example.com>"), QStringLiteral("Can you review this?"),
        QStringLiteral("The draft is attached."));
    home.receive(2, QStringLiteral("Shop <no-reply@shop.example>"), QStringLiteral("Deals"), QStringLiteral("Buy"));
    postNewMail();
    InboxViewModel& model = *inbox().viewModel();
    EXPECT_EQ(model.reason(), InboxViewModel::inboxSmartOffReason());
    EXPECT_TRUE(model.buffer().isEmpty());

    switchInboxSmart(true);
    container.featureServices().inbox->recompute();
    EXPECT_TRUE(model.isConnected());
    postNewMail();
    ASSERT_EQ(model.topReplies().size(), 1) << "the bulk mail is left out";
    EXPECT_EQ(model.topReplies().front().id, QStringLiteral("<m1@example.com>"));
    EXPECT_EQ(model.topReplies().front().sender, QStringLiteral("Ann Lee"));

    container.onboardingHandler().presentResumedStep();
    ASSERT_TRUE(QTest::qWaitFor([&] { return container.onboardingHandler().isOnboardingActive(); }));
    home.receive(3, QStringLiteral("Bo <bo@example.com>"), QStringLiteral("Re: lunch?"), QStringLiteral("When?"));
    postNewMail();
    EXPECT_EQ(model.buffer().size(), 2) << "what arrives during onboarding is dropped";
    container.onboardingHandler().finish();

    container.localDataController().resetAllLocalData();
    EXPECT_TRUE(model.buffer().isEmpty());
    EXPECT_TRUE(model.topReplies().isEmpty());
}

TEST_F(InboxFeatureTest, WithoutMailsDataThePageSaysThereIsNothingToRank)
{
    switchInboxSmart(true);
    container.featureServices().inbox->recompute();
    ASSERT_TRUE(inbox().hasViewModel()) << "the shell's re-ranking makes it";
    EXPECT_EQ(inbox().viewModel()->reason(), InboxViewModel::noMailDataReason());
    home.receive(1, QStringLiteral("Ann <ann@example.com>"), QStringLiteral("Hi?"), QStringLiteral("Hello"));
    inbox().viewModel()->recompute();
    EXPECT_TRUE(inbox().viewModel()->isConnected()) << "found as soon as Mail's index is there";
}

TEST_F(InboxFeatureTest, TheInboxHomePageShowsItsModelsState)
{
    switchInboxSmart(true);
    home.receive(1, QStringLiteral("Ann Lee <ann@example.com>"), QStringLiteral("<b>x</b>"), QString());
    const NotchViewDescription page = inboxPage();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(page.model.data(), static_cast<QObject*>(inbox().viewModel()));

    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QList<QQmlError> warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings << more; });
    QQmlComponent component(&engine, page.component);
    std::unique_ptr<QObject> view(
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(page.model.data())}}));
    ASSERT_NE(view, nullptr) << component.errorString().toStdString();
    auto* const root = qobject_cast<QQuickItem*>(view.get());
    ASSERT_NE(root, nullptr);
    const auto shown = [&](const QString& name) {
        const QQuickItem* item = testing::findItem(root, name);
        return item != nullptr && item->isVisible();
    };
    EXPECT_TRUE(shown(QStringLiteral("inboxCaughtUp"))) << "the page ranked as it was made";
    postNewMail();
    EXPECT_TRUE(shown(QStringLiteral("inboxReplies")));
    const QQuickItem* subject = testing::findItem(root, QStringLiteral("inboxSubject"));
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(subject->property("text").toString(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(subject->property("textFormat").toInt(), Qt::PlainText);

    switchInboxSmart(false);
    view->setProperty("isActive", false);
    view->setProperty("isActive", true);
    EXPECT_TRUE(shown(QStringLiteral("inboxDisconnected")));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

} // namespace
} // namespace larkspire
