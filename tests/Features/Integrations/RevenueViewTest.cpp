/*
 * Loads the integration pages from their QML module and checks what they show for given states of
 * the revenue view model. The fixture wires a model to an in-memory keychain and two providers
 * that answer at once, then hands it to the page as a property, so a change passes from keychain
 * or provider through the model to the page's items. Tests find those items by object name and
 * wait for the keychain before they read results that depend on it. QML warnings are collected
 * throughout and must be empty at the end of a test.
 */
#include "Features/Integrations/CurrencyCatalogue.h"
#include "Features/Integrations/RevenueViewModel.h"

#include "Core/Keychain/KeychainFailure.h"
#include "Core/Keychain/KeychainQueue.h"
#include "Core/Keychain/KeychainStoring.h"
#include "Foundation/ManualScheduler.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Saving alone can be made to fail; a read of an unknown account returns no value instead of
// throwing.
class OneKeyKeychain final : public KeychainStoring {
public:
    std::optional<QString> read(const QString& account) override
    {
        return secrets.contains(account) ? std::optional(secrets.value(account)) : std::nullopt;
    }
    void save(const QString& secret, const QString& account) override
    {
        if (failsSaves) {
            throw KeychainFailure(-25308);
        }
        secrets.insert(account, secret);
    }
    void remove(const QString& account) override { secrets.remove(account); }
    QHash<QString, QString> secrets;
    bool failsSaves = false;
};

// Answers inside the call, so once the key is known a refresh has its result on return. It refers
// to the scheduler, which must outlive the model that owns the provider.
class FixedProvider final : public RevenueProvider {
public:
    FixedProvider(QString id, ManualScheduler& clock) : id_(std::move(id)), clock_(clock) { }
    QString id() const override { return id_; }
    void fetchSnapshot(SnapshotCompletion done) override
    {
        // Without a set capture time the snapshot is stamped with the current scheduler time,
        // which makes it a capture of today.
        done(RevenueSnapshot {id_, capturedAt.value_or(clock_.wallNow()), today});
    }
    void fetchHistory(int, HistoryCompletion done) override { done(QList<DailyRevenue> {}); }
    QList<DailyRevenue> today;
    std::optional<QDateTime> capturedAt;

private:
    QString id_;
    ManualScheduler& clock_;
};

class RevenueViewTest : public ::testing::Test {
protected:
    RevenueViewTest()
    {
        // Both the amounts and the abbreviated month in the page's title depend on the default
        // locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        std::vector<std::unique_ptr<RevenueProvider>> providers;
        providers.push_back(std::make_unique<FixedProvider>("dodo.live", scheduler));
        providers.push_back(std::make_unique<FixedProvider>("dodo.test", scheduler));
        // The first provider is the live account. The pointer stays valid after the vector moves
        // into the model, since the provider object itself does not move.
        live = static_cast<FixedProvider*>(providers.front().get());
        model = std::make_unique<RevenueViewModel>(RevenueViewModel::Dependencies {
            .providers = std::move(providers),
            .keychain = queue,
            .defaults = defaults,
            .dataStore = nullptr,
            .historyFile = folder.path() + "/Revenue.json",
            .online = [this] { return isOnline; },
            .scheduler = scheduler,
            .calendar = CalendarDays(QTimeZone("UTC")),
        });
        // Must come before a view is created, because the engine resolves the pages' imports while
        // loading them.
        QmlModuleImports::addTo(engine);
        // Broken bindings and the like do not stop a page from loading, so they are gathered here
        // for the tests to check.
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& more) { warnings << more; });
    }

    // Returns null when the component cannot be created, after reporting the load error. The
    // caller owns the object and must release it before the engine goes.
    std::unique_ptr<QObject> makeView(const QString& file)
    {
        QQmlComponent component(
            &engine, QmlModuleImports::url(QStringLiteral("Larkspire.Features.Integrations"), "Views/" + file));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        return std::unique_ptr<QObject>(component.create());
    }
    std::unique_ptr<QObject> makePage()
    {
        std::unique_ptr<QObject> page = makeView(QStringLiteral("RevenueView.qml"));
        // A page that failed to load is passed on as null for the test to catch.
        if (page) {
            // As the pager does: the model after the page is made.
            page->setProperty("model", QVariant::fromValue<QObject*>(model.get()));
            page->setProperty("providerName", QStringLiteral("Dodo"));
        }
        return page;
    }
    // Searches depth first through visual children, which reaches items that are not QObject
    // children of the page. The first match wins, and null means there is none. The page must be a
    // QQuickItem.
    static QQuickItem* find(QObject* page, const QString& name)
    {
        std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* item) -> QQuickItem* {
            if (item->objectName() == name) {
                return item;
            }
            for (QQuickItem* child : item->childItems()) {
                if (QQuickItem* found = search(child)) {
                    return found;
                }
            }
            return nullptr;
        };
        return search(qobject_cast<QQuickItem*>(page));
    }
    // isVisible() takes the parents into account, so an item inside a hidden form is not shown. A
    // missing item counts as not shown either.
    static bool shown(QObject* page, const char* name)
    {
        const QQuickItem* item = find(page, QString::fromLatin1(name));
        return item != nullptr && item->isVisible();
    }
    static QString text(QObject* page, const char* name)
    {
        const QQuickItem* item = find(page, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }

    larkspire::testing::TemporaryFolder folder;
    OneKeyKeychain keychain;
    // The model refers to the members from here to isOnline, so it is declared after them and
    // destroyed before them.
    KeychainQueue queue {keychain, QStringLiteral("com.larkspire.test.revenue.keychain")};
    larkspire::testing::InMemoryUserDefaults defaults;
    // The page's clock is the real one.
    ManualScheduler scheduler {QDateTime::currentDateTimeUtc()};
    bool isOnline = true;
    FixedProvider* live = nullptr;
    std::unique_ptr<RevenueViewModel> model;
    // Declared after the model, so the engine is destroyed while the model still exists.
    QQmlEngine engine;
    QList<QQmlError> warnings;
};

TEST_F(RevenueViewTest, WithoutAKeyThePageAsksForOne)
{
    auto page = makePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page.get(), "revenueTitle"), QStringLiteral("Connect Dodo"));
    EXPECT_TRUE(shown(page.get(), "revenueKeyForm"));
    EXPECT_FALSE(shown(page.get(), "revenueCaption"));
    EXPECT_EQ(find(page.get(), "revenueKeyField")->property("placeholderText").toString(),
        QStringLiteral("Read-only API key · kept in your keyring"));
    EXPECT_FALSE(find(page.get(), "revenueConnect")->isEnabled());
    EXPECT_FALSE(shown(page.get(), "revenueTestBadge"));
    // An active page marks its model as visible, which sets how often the account is refreshed.
    EXPECT_TRUE(model->isVisible());

    // Return with blanks only: the model refuses the key.
    page->setProperty("token", QStringLiteral("   "));
    EXPECT_FALSE(find(page.get(), "revenueConnect")->isEnabled());
    // Calls the page's function directly and so passes by the disabled button; the message must
    // come from the model's own check.
    QMetaObject::invokeMethod(page.get(), "connectAccount");
    EXPECT_EQ(text(page.get(), "revenueFormError"), QStringLiteral("Enter a valid API key."));

    model->select(QStringLiteral("dodo.test"));
    EXPECT_TRUE(shown(page.get(), "revenueTestBadge"));
    // The selection asks the keychain about the other account. Waiting for that answer brings the
    // page's reaction to it under the warnings check.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !model->isAskingKeychain(); }, 20000));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

TEST_F(RevenueViewTest, AConnectedAccountShowsTodaysTotals)
{
    const QDateTime today = scheduler.wallNow();
    // ExactDecimal takes digits and a power of ten, so 1234 with -2 is 12.34. Four currencies are
    // given because the page shows three, and the dollar amount at the end must be left out.
    live->today = {{today, ExactDecimal(1, 0), "CHF"}, {today, ExactDecimal(1234, -2), "EUR"},
        {today, ExactDecimal(3, 0), "GBP"}, {today, ExactDecimal(4, 0), "USD"}};
    auto page = makePage();
    ASSERT_NE(page, nullptr);
    // A key the keyring does not keep stays in the field.
    keychain.failsSaves = true;
    page->setProperty("token", QStringLiteral(" sk_read "));
    QMetaObject::invokeMethod(page.get(), "connectAccount");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !model->isAskingKeychain(); }, 20000));
    // The field keeps the text as typed, blanks included, although the model trims the key it
    // saves.
    EXPECT_EQ(page->property("token").toString(), QStringLiteral(" sk_read "));
    EXPECT_EQ(text(page.get(), "revenueFormError"),
        QStringLiteral("Could not save this connection. Check the key and local storage."));
    keychain.failsSaves = false;
    QMetaObject::invokeMethod(page.get(), "connectAccount");
    EXPECT_EQ(page->property("token").toString(), QStringLiteral(" sk_read ")) << "kept until the keyring has it";
    // Waits for the record too, because the connected account is refreshed after its key is saved.
    ASSERT_TRUE(QTest::qWaitFor([this] { return model->hasRecord() && !model->isAskingKeychain(); }, 20000));
    EXPECT_EQ(keychain.secrets.value("dodo.live"), QStringLiteral("sk_read"));
    EXPECT_EQ(page->property("token").toString(), QString());
    EXPECT_TRUE(shown(page.get(), "revenueCaption"));
    EXPECT_FALSE(shown(page.get(), "revenueKeyForm"));
    EXPECT_EQ(text(page.get(), "revenueTitle"), QStringLiteral("Today"));
    // Taken from the catalogue, so the comparison is about which amounts appear and in what order,
    // not about how francs are written.
    const QString franc = CurrencyCatalogue::formatted(ExactDecimal(1, 0), "CHF");
    EXPECT_EQ(model->todayAmounts(), (QStringList {franc, "€12.34", "£3.00"}));
    const QQuickItem* first = find(page.get(), "revenueAmount:0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->property("text").toString(), franc);
    // The first amount is the large one, at 36 pixels; the last of the three has half that size.
    EXPECT_EQ(first->property("font").value<QFont>().pixelSize(), 36);
    EXPECT_EQ(find(page.get(), "revenueAmount:2")->property("font").value<QFont>().pixelSize(), 18);
    EXPECT_EQ(find(page.get(), "revenueAmount:3"), nullptr);
    EXPECT_TRUE(text(page.get(), "revenueStatus").startsWith("Updated "))
        << text(page.get(), "revenueStatus").toStdString();

    // Offline wins over a message; a capture of another day is "Saved".
    isOnline = false;
    model->refresh(true, scheduler.wallNow());
    // No wait is needed: the key is known already, so the refresh ends within the call.
    EXPECT_EQ(text(page.get(), "revenueStatus"), QStringLiteral("Offline · last saved data"));
    isOnline = true;
    const QDateTime yesterday = scheduler.wallNow().addDays(-1);
    live->capturedAt = yesterday;
    model->refresh(true, scheduler.wallNow());
    // The capture is stamped in UTC but the page shows the local day, so the expected date is
    // converted before it is formatted.
    const QString day = QLocale().toString(yesterday.toLocalTime().date(), QStringLiteral("MMM d"));
    EXPECT_EQ(text(page.get(), "revenueTitle"), day);
    EXPECT_TRUE(text(page.get(), "revenueStatus").startsWith("Saved " + day))
        << text(page.get(), "revenueStatus").toStdString();

    // Either a page going inactive or its destruction must leave the model hidden; the model
    // outlives the page and would otherwise keep the shorter refresh interval.
    page->setProperty("isActive", false);
    EXPECT_FALSE(model->isVisible());
    page.reset();
    EXPECT_FALSE(model->isVisible());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

// Both home pages' option menus open as the notch's dark card, with their
// group hairlines in faint white rather than the light theme's dark grey.
TEST_F(RevenueViewTest, TheOptionsMenusAreDrawnDark)
{
    for (const auto& [file, buttonName, menuName] : {std::tuple {"RevenueView.qml", "revenueMenuButton", "revenueMenu"},
             std::tuple {"TrafficView.qml", "trafficOptions", "trafficOptionsMenu"}}) {
        SCOPED_TRACE(file);
        // Declared before the page, so the page is destroyed first.
        QQuickWindow window;
        window.resize(400, 200);
        auto page = makeView(QString::fromLatin1(file));
        ASSERT_NE(page, nullptr);
        auto* item = qobject_cast<QQuickItem*>(page.get());
        // This sets the visual parent and nothing more; the unique_ptr still owns the page.
        item->setParentItem(window.contentItem());
        item->setSize(window.size());
        window.show();
        // The click is sent to the window, so the window has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QQuickItem* button = find(page.get(), QString::fromLatin1(buttonName));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(&window, Qt::LeftButton, {}, button->mapToScene(button->boundingRect().center()).toPoint());
        // A menu is a popup and not an item in the visual tree, so it is looked up as a QObject
        // child instead of with find().
        auto* menu = page->findChild<QObject*>(QString::fromLatin1(menuName));
        ASSERT_NE(menu, nullptr);
        // opened becomes true when the opening transition has ended, so the geometry read below is
        // final.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->property("opened").toBool(); }, 10000));

        const auto* card = menu->property("background").value<QQuickItem*>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->property("color").value<QColor>(), QColor("#2C2C2E"));
        // It opens under its button and stays inside the page, which ends at the notch's edge.
        const QPointF menuEnd = button->mapToScene(
            {menu->property("x").toReal() + menu->property("width").toReal(), menu->property("y").toReal()});
        // With the page 400 wide, the menu's right edge may reach 386 at most.
        EXPECT_LE(menuEnd.x(), item->width() - 14);
        EXPECT_GE(menuEnd.y(), button->mapToScene({0, button->height()}).y());
        int separators = 0;
        for (int index = 0; index < menu->property("count").toInt(); ++index) {
            QQuickItem* entry = nullptr;
            // Called by name through the meta-object, which keeps the test free of the menu's C++
            // type.
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
            // Hidden entries take no part in the menu as shown, so neither their width nor their
            // separators count.
            if (entry == nullptr || !entry->isVisible()) {
                continue;
            }
            // The separator's class is private to Qt Quick Controls, so it is recognised by its
            // name. Other entries must be at least as wide as their content asks for, or their
            // text would be cut.
            if (!entry->inherits("QQuickMenuSeparator")) {
                EXPECT_GE(entry->width(), entry->implicitWidth()) << entry->property("text").toString().toStdString();
                continue;
            }
            ++separators;
            const auto* line = entry->property("contentItem").value<QQuickItem*>();
            ASSERT_NE(line, nullptr);
            const QColor colour = line->property("color").value<QColor>();
            // rgb() ignores transparency, so this checks for white alone; the faintness is checked
            // by the alpha below.
            EXPECT_EQ(colour.rgb(), QColor(Qt::white).rgb()) << colour.name(QColor::HexArgb).toStdString();
            EXPECT_LT(colour.alphaF(), 0.3);
            EXPECT_GT(line->width(), 0);
            EXPECT_LT(line->width(), card->width());
        }
        EXPECT_EQ(separators, 1) << "only the one above the fine print while not connected";
        // Closed and awaited before the window and the page are destroyed, so that no transition
        // is still running in them.
        QMetaObject::invokeMethod(menu, "close");
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->property("visible").toBool(); }, 10000));
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

} // namespace
