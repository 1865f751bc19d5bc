/*
 * Loads settings pages into a QQuickView drawn by the software renderer and checks both directions
 * of the binding: an edit in QML reaches the C++ settings, and a change there shows on the page. A
 * test calls `show` with the models as initial properties, finds rows by object name and invokes
 * their `edited` or `clicked` directly, with no mouse input. The Support page tests build their
 * model from `SupportPageParts`, whose counted clock and scripted save dialog make texts and file
 * names predictable. A model made inside a test dies before the fixture's view does, so those
 * tests end with `closePage`.
 */
#include "Features/GeneralSettings/DiagnosticsExporter.h"
#include "Features/GeneralSettings/DiagnosticsReportBuilder.h"
#include "Features/GeneralSettings/FeedbackComposer.h"
#include "Features/GeneralSettings/InternetAccessGate.h"
#include "Features/GeneralSettings/SupportPageModel.h"
#include "Features/GeneralSettings/SystemPageModel.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/LocalDataController.h"
#include "Core/Data/LocalDataStore.h"
#include "Core/Keychain/KeychainVault.h"
#include "Platform/InactiveSecretStore.h"

#include "Core/Settings/SettingsFakes.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/Clipboard/FakeClipboardPlatform.h"
#include "Platform/InactiveMailClient.h"
#include "Platform/InactiveSystemFactsSource.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/QuickItems.h"
#include "Support/TemporaryFolder.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using namespace Qt::StringLiterals;

// Stands in for the save dialog: it notes the suggested name and answers at once with a path
// chosen by the test.
class FixedSaveLocation final : public SaveLocationChooser {
public:
    void begin(const Request& request, Completion completion) override
    {
        asked.append(request.suggestedName);
        EXPECT_TRUE(request.isModal);
        // The answer comes before `begin` returns, so a test can check the outcome of
        // `exportPreview` on the next line without running an event loop.
        completion(path);
    }
    // Empty means the user cancelled, which is the state a new object starts in.
    std::optional<QString> path;
    // One entry for each time the dialog was opened, in order, so a test also sees how often it
    // was asked.
    QStringList asked;
};

// The General sub-pages of the feature, each shown offscreen over settings of the test's own.
class GeneralSettingsPagesTest : public ::testing::Test {
protected:
    // Qt wants the graphics API chosen before the first QQuickWindow exists. The suite's set-up
    // runs before any fixture, and so before any `view`, is constructed.
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    // Returns the root item of the loaded page. It may be called again in one test after
    // `closePage`, which is how a second visit is played.
    QQuickItem* show(const char* file, const QVariantMap& properties)
    {
        QmlModuleImports::addTo(*view.engine());
        // Initial properties are applied while the root object is created, so they must be set
        // before `setSource`. The import paths likewise have to be known before the page is
        // loaded.
        view.setInitialProperties(properties);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(600, 700);
        view.setSource(QUrl(QStringLiteral("qrc:/Larkspire/Features/GeneralSettings/Views/") + QLatin1String(file)));
        EXPECT_EQ(view.status(), QQuickView::Ready);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        return view.rootObject();
    }
    QVariantMap withSettings()
    {
        return {{QStringLiteral("settings"), QVariant::fromValue<QObject*>(&settings.application())}};
    }
    // Finds an item by its object name. A missing one fails the test but does not stop it, and
    // null is returned, so use ASSERT_NE where a test should end there.
    QQuickItem* item(const char* name) const
    {
        auto* found = view.rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QVariantMap supportPage(SupportPageModel& model)
    {
        return {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)},
            {QStringLiteral("internetAccess"), QVariant::fromValue<QObject*>(&internetAccess)}};
    }
    // The page goes before the models a test made for it.
    void closePage() { view.setSource(QUrl()); }
    // Invokes the row's `edited` with the new state, as if the user had flipped its switch. The
    // page's own handler then has to write the setting.
    static void edit(QQuickItem* row, bool isOn) { QMetaObject::invokeMethod(row, "edited", Q_ARG(bool, isOn)); }

    testing::InMemoryUserDefaults defaults;
    testing::FakeServices services;
    SettingsViewModel settings {defaults, services.services()};
    InternetAccessGate internetAccess;
    // Declared last and therefore destroyed first, while the settings and the access gate its page
    // is bound to still exist.
    QQuickView view;
};

// Starts from a stored language code the program does not know, then flips the system switch off
// and on and follows the one setting behind it.
TEST_F(GeneralSettingsPagesTest, TheLanguageSwitchAndListShareOneSetting)
{
    // The fixture's `settings` already exist by now, so a second view model is made after the
    // value is stored. The unknown code is read as the system language, which is why the switch
    // starts on.
    defaults.setValue(QStringLiteral("settings.general.language.app"), QStringLiteral("klingon"));
    SettingsViewModel fresh(defaults, services.services());
    show("LanguageSettingsPage.qml",
        {{QStringLiteral("settings"), QVariant::fromValue<QObject*>(&fresh.application())}});
    QQuickItem* toggle = item("settings.language.systemToggle");
    EXPECT_TRUE(toggle->property("isOn").toBool());
    // Leaving the system language has to choose a concrete one: the setting becomes English and
    // the list selects "en".
    edit(toggle, false);
    EXPECT_EQ(fresh.application().appLanguage.value(), LarkspireLanguage::english);
    EXPECT_FALSE(toggle->property("isOn").toBool());
    EXPECT_EQ(item("settings.language.list")->property("selection").toString(), QStringLiteral("en"));
    edit(toggle, true);
    EXPECT_EQ(fresh.application().appLanguage.value(), LarkspireLanguage::system);
    closePage();
}

// The row depends on the appearance mode, but its value does not: switched on in dark mode, it is
// hidden in light mode and still true. The page uses only the fixture's settings, so it need not
// be closed here.
TEST_F(GeneralSettingsPagesTest, BlueNightShowsOnlyInTheDarkModeAndKeepsItsValue)
{
    show("AppearanceSettingsPage.qml", withSettings());
    QQuickItem* blueNight = item("settings.general.blueNightMode");
    EXPECT_FALSE(blueNight->isVisible());
    settings.application().appearanceMode.set(SettingsAppearanceMode::dark);
    EXPECT_TRUE(blueNight->isVisible());
    edit(blueNight, true);
    settings.application().appearanceMode.set(SettingsAppearanceMode::light);
    EXPECT_FALSE(blueNight->isVisible());
    EXPECT_TRUE(settings.application().isBlueNightMode.value());
}

// Both warnings start hidden. The first needs a wish to launch at login that the system did not
// fulfil, the second a hidden tray icon.
TEST_F(GeneralSettingsPagesTest, TheSystemPageWarnsOfAMissingLoginItemAndAHiddenTrayIcon)
{
    SystemPageModel model(settings.application());
    QVariantMap properties = withSettings();
    properties.insert(QStringLiteral("model"), QVariant::fromValue<QObject*>(&model));
    show("SystemSettingsPage.qml", properties);
    QQuickItem* loginWarning = item("settings.system.launchAtLogin.warning");
    QQuickItem* trayWarning = item("settings.system.menuBarIcon.warning");
    EXPECT_FALSE(loginWarning->isVisible());
    EXPECT_FALSE(trayWarning->isVisible());

    // The fake service now fails to register and reports that nothing is registered, so the
    // setting and the system's state disagree once the switch is on.
    services.loginItems.failure = QStringLiteral("the autostart folder cannot be written");
    services.loginItems.statusOverride = LoginItemService::Status::notRegistered;
    // Switching off first makes the second edit a real change, whatever value the setting started
    // with.
    edit(item("settings.general.launchAtLogin"), false);
    edit(item("settings.general.launchAtLogin"), true);
    // The failed registration does not turn the setting back: it keeps the user's wish, and the
    // warning tells of the difference. Without the wish there is nothing to warn of, so switching
    // off hides it again.
    EXPECT_TRUE(settings.application().isLaunchAtLoginEnabled.value());
    EXPECT_TRUE(loginWarning->isVisible());
    edit(item("settings.general.launchAtLogin"), false);
    EXPECT_FALSE(loginWarning->isVisible());

    edit(item("settings.general.menuBarIcon"), false);
    EXPECT_FALSE(settings.application().isMenuBarIconVisible.value());
    EXPECT_TRUE(trayWarning->isVisible());
    closePage();
}

// What the Support page's model is made of, diagnostics on a clock of their own.
struct SupportPageParts {
    // The clock passed to the builder captures `this`, so an object of this type must stay where
    // it was made. Each reading adds one to `built` and moves the time on by a second: the base is
    // 09:26:53 UTC on 14 March 2025, so the first report is stamped 09:26:54 and the second
    // 09:26:55.
    SupportPageParts(UserDefaults& defaults, LoginItemService& loginItems)
        : reports({facts, defaults, loginItems, {}, {}, [this] {
                       ++built;
                       return QDateTime::fromSecsSinceEpoch(1741944413 + built, utcZone());
                   }})
    {
    }
    // The model works on these parts themselves, as the tests read `saveLocation` and `pasteboard`
    // afterwards, so the parts must be declared before the model. With no `localData` the page has
    // nothing to delete from and disables its deletion buttons.
    SupportPageModel::Dependencies dependencies(std::function<LocalDataController*()> localData = {})
    {
        return {reports, exporter, saveLocation, feedback, QUrl(QStringLiteral("https://example.org")),
            std::move(localData)};
    }

    InactiveSystemFactsSource facts;
    // Counts the clock's readings, one for each report built. It is declared before `reports`,
    // whose clock changes it.
    int built = 0;
    const DiagnosticsReportBuilder reports;
    const DiagnosticsExporter exporter {[] { return nullptr; }};
    InactiveMailClient mail;
    testing::FakePasteboard pasteboard;
    FeedbackComposer feedback {{QStringLiteral("support@example.org"), mail, pasteboard, {}, {}}};
    FixedSaveLocation saveLocation;
};

// Goes through a cancelled, a successful and a failed save in turn, then sends feedback with no
// mail client. The steps build on each other through the report count.
TEST_F(GeneralSettingsPagesTest, TheSupportPageSavesThePreviewedReport)
{
    testing::TemporaryFolder folder;
    SupportPageParts parts(defaults, services.loginItems);
    int& built = parts.built;
    FixedSaveLocation& saveLocation = parts.saveLocation;
    testing::FakePasteboard& pasteboard = parts.pasteboard;
    SupportPageModel model(parts.dependencies());
    show("SupportSettingsPage.qml", supportPage(model));
    // No local data controller was given, so both deletion rows must be disabled.
    for (const char* row : {"settings.support.data.clipboard", "settings.support.data.all"}) {
        QQuickItem* button = item(row);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->property("isButtonDisabled").toBool()) << row;
    }

    model.setDiagnosticsStyle(QStringLiteral("raw"));
    model.preview();
    EXPECT_TRUE(model.isPreviewShown());
    const QString previewed = model.previewText();
    EXPECT_TRUE(previewed.contains(QStringLiteral("Style: raw")));
    // A cancelled save writes nothing and closes the preview.
    EXPECT_FALSE(model.exportPreview());
    EXPECT_FALSE(model.isPreviewShown());
    EXPECT_EQ(saveLocation.asked, QStringList({QStringLiteral("Larkspire-Diagnostics-2025-03-14T09-26-54Z-raw.txt")}));

    model.preview();
    const QString shown = model.previewText();
    // The path must be set before the export, because the dialog answers from it immediately.
    saveLocation.path = folder.file(QStringLiteral("chosen.txt"));
    EXPECT_TRUE(model.exportPreview());
    QFile saved(*saveLocation.path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), shown);
    // Two previews were built and the count did not rise on saving, so the file holds the very
    // text the user saw and not a newer report with a later time.
    EXPECT_EQ(built, 2);

    model.preview();
    // The folder "gone" does not exist, so the file cannot be created. Unlike a cancelled save,
    // this leaves an error that the page shows.
    saveLocation.path = folder.file(QStringLiteral("gone/chosen.txt"));
    EXPECT_FALSE(model.exportPreview());
    EXPECT_FALSE(model.exportError().isEmpty());
    EXPECT_TRUE(item("settings.support.exportError")->isVisible());

    // The inactive mail client cannot send, so the composer falls back to the pasteboard and
    // returns the message for the user. The copied text begins with the address and subject, so it
    // can be pasted as a whole.
    EXPECT_EQ(model.sendFeedback(QStringLiteral("feature"), QStringLiteral("Idea"), QStringLiteral("Helps"), {}, true),
        QStringLiteral(
            "No mail app is set up, so the text was copied. Paste it into an email to support@example.org."));
    EXPECT_TRUE(pasteboard.contents()->text().startsWith(QStringLiteral("To: support@example.org\nSubject: ")));
    closePage();
}

// Leaves the page with the raw style chosen and a preview open, then shows it again over the same
// model. Nothing of the first visit may remain, or a user could export raw details without having
// chosen them this time.
TEST_F(GeneralSettingsPagesTest, EachVisitOfTheSupportPageStartsAtARedactedPreview)
{
    SupportPageParts parts(defaults, services.loginItems);
    // One model serves every visit, as the feature keeps it.
    SupportPageModel model(parts.dependencies());
    show("SupportSettingsPage.qml", supportPage(model));
    EXPECT_EQ(model.diagnosticsStyle(), QStringLiteral("redacted"));
    QQuickItem* raw = testing::findItem(view.rootObject(), u"settings.support.diagnostics.style.raw"_s);
    ASSERT_NE(raw, nullptr);
    QMetaObject::invokeMethod(raw, "clicked");
    // Stops the test if the click had no effect, since the later check for "redacted" would then
    // pass without any reset.
    ASSERT_EQ(model.diagnosticsStyle(), QStringLiteral("raw"));
    model.preview();
    EXPECT_TRUE(model.previewText().contains(QStringLiteral("Style: raw")));
    closePage();

    // Loading the page anew is all that happens between the two visits, so the reset has to come
    // from the page's own start.
    show("SupportSettingsPage.qml", supportPage(model));
    EXPECT_EQ(model.diagnosticsStyle(), QStringLiteral("redacted"));
    EXPECT_FALSE(model.isPreviewShown());
    QQuickItem* redacted = testing::findItem(view.rootObject(), u"settings.support.diagnostics.style.redacted"_s);
    ASSERT_NE(redacted, nullptr);
    // The buttons are checked as well as the model, because a page could show a stale choice while
    // the model is already reset.
    EXPECT_TRUE(redacted->property("checked").toBool());
    EXPECT_FALSE(testing::findItem(view.rootObject(), u"settings.support.diagnostics.style.raw"_s)
            ->property("checked")
            .toBool());
    model.preview();
    EXPECT_TRUE(model.previewText().contains(QStringLiteral("Style: redacted")));
    model.cancelPreview();
    closePage();
}

// Runs the deletion through the page's real dialog over a real database file: the clipboard
// history is cleared and confirmed, then a full reset is asked for and cancelled.
TEST_F(GeneralSettingsPagesTest, AConfirmedDeletionEndsInOneResultLineAndACancelledOneChangesNothing)
{
    testing::TemporaryFolder folder;
    LocalDataStore store(folder.file(QStringLiteral("ClipboardHistory.sqlite")), 10);
    store.saveForLater(QStringLiteral("kept text"), std::nullopt);
    InactiveSecretStore secrets;
    KeychainVault vault(secrets);
    // The store, the vault and the controller are declared before the model and the parts, so they
    // outlive the page that reaches them through these callbacks.
    LocalDataController controller([&store] { return &store; },
        LocalKeychain(QStringLiteral("com.tamberlowen.Larkspire.integrations"), vault), defaults, true, {});
    SupportPageParts parts(defaults, services.loginItems);
    SupportPageModel model(parts.dependencies([&controller] { return &controller; }));
    show("SupportSettingsPage.qml", supportPage(model));
    EXPECT_FALSE(item("settings.support.localHistoryNotice")->isVisible());
    QQuickItem* result = item("settings.support.data.result");
    EXPECT_FALSE(result->isVisible());
    auto* dialog = view.rootObject()->findChild<QObject*>(QStringLiteral("settings.support.data.confirmation"));
    ASSERT_NE(dialog, nullptr);

    // The object found by name is the whole row; the part to click is the `rowButton` inside it.
    QQuickItem* clear = item("settings.support.data.clipboard")->findChild<QQuickItem*>(QStringLiteral("rowButton"));
    ASSERT_TRUE(clear->isEnabled());
    QMetaObject::invokeMethod(clear, "clicked");
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Clear Clipboard History?"));
    QMetaObject::invokeMethod(
        dialog->findChild<QObject*>(QStringLiteral("settings.support.data.confirmation.confirm")), "clicked");
    // The record was removed by the time the confirm click returned, so the store can be read
    // without waiting.
    EXPECT_EQ(store.records().size(), 0);
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(result->property("text").toString(), QStringLiteral("Local data was cleared."));

    QQuickItem* reset = item("settings.support.data.all")->findChild<QQuickItem*>(QStringLiteral("rowButton"));
    QMetaObject::invokeMethod(reset, "clicked");
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Reset All Local Data?"));
    QMetaObject::invokeMethod(
        dialog->findChild<QObject*>(QStringLiteral("settings.support.data.confirmation.cancel")), "clicked");
    // Cancelling forgets which deletion was pending, and the result line still tells of the
    // earlier one, as no second deletion ran.
    EXPECT_EQ(dialog->property("pendingKind").toString(), QString());
    EXPECT_EQ(result->property("text").toString(), QStringLiteral("Local data was cleared."));
    closePage();
}

} // namespace
} // namespace larkspire
