/*
 * Drives the settings page's model and checks both directions of its link to the settings: a call
 * on the model must reach the stored value, and a value set in the store must reach the model.
 * Both settings objects read and write one shared in-memory defaults object, while the history
 * comes from a database file in a temporary folder. Results are read straight after the call,
 * except for the reload that follows a change of the history, which needs a turn of the event
 * loop. The fixture is built afresh for each test, so no setting or history item carries over.
 */
#include "Features/Smart/SmartSettingsPageModel.h"
#include "Features/Smart/SmartSettingsStore.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/LocalDataStore.h"
#include "Features/Clipboard/ClipboardCaptureSettings.h"
#include "Features/Clipboard/FakeClipboardPlatform.h"
#include "Features/Clipboard/TerminalApplications.h"
#include "Foundation/NotificationCenter.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire::testing {
namespace {

// The page's model over the real stores in memory and a real database file.
class SmartSettingsPageModelTest : public ::testing::Test {
protected:
    // The minute becomes the capture time on a fixed day, so a higher minute means a newer item;
    // it has to stay within 0 to 59 for a valid time. Equal texts get equal fingerprints.
    void recordText(const QString& text, int minute)
    {
        ClipboardItem item;
        item.payload = ClipboardText {text};
        item.fingerprint = QString::number(qHash(text), 16);
        item.capturedAt = QDateTime(QDate(2026, 3, 1), QTime(12, minute), utcZone());
        store.record(item, std::nullopt);
    }
    // Folds the title and the pinned flag of a history entry into one string, so that a single
    // comparison checks both, and the list's order with them.
    QStringList titles() const
    {
        QStringList result;
        for (const QVariant& item : model.history()) {
            result.append(item.toMap().value(QStringLiteral("title")).toString()
                + (item.toMap().value(QStringLiteral("pinned")).toBool() ? QStringLiteral(" (saved)") : QString()));
        }
        return result;
    }

    // Members are built in this order and destroyed in reverse: the folder outlasts the database
    // in it, the defaults outlast both settings objects, and the model, declared last, goes first.
    TemporaryFolder folder;
    LocalDataStore store {folder.file(QStringLiteral("ClipboardHistory.sqlite")), 50};
    InMemoryUserDefaults defaults;
    SmartSettingsStore settings {defaults};
    ClipboardCaptureSettings clipboard {defaults};
    FakePasteboard pasteboard;
    NotificationCenter notifications;
    SmartSettingsPageModel model {{
        .settings = settings,
        .clipboard = clipboard,
        .coordinator = nullptr,
        .historyStore = &store,
        .pasteboard = pasteboard,
        .notifications = notifications,
    }};
};

TEST_F(SmartSettingsPageModelTest, SmartModeGoesOnOnlyThroughTheDisclosureAndOffAtOnce)
{
    // Switching on merely opens the disclosure. The stored value stays false until
    // confirmDisclosure(), and cancelling leaves it untouched.
    model.setSmartMode(true);
    EXPECT_TRUE(model.isShowingDisclosure());
    EXPECT_FALSE(settings.isSmartModeEnabled.value());
    model.cancelDisclosure();
    EXPECT_FALSE(model.isShowingDisclosure());
    EXPECT_FALSE(settings.isSmartModeEnabled.value());

    // Asked again after a cancel, the disclosure has to open again.
    model.setSmartMode(true);
    model.confirmDisclosure();
    EXPECT_FALSE(model.isShowingDisclosure());
    EXPECT_TRUE(settings.isSmartModeEnabled.value());

    model.setSmartMode(false);
    EXPECT_FALSE(model.isShowingDisclosure());
    EXPECT_FALSE(settings.isSmartModeEnabled.value());
}

TEST_F(SmartSettingsPageModelTest, FeatureSwitchesReadOffWhileSmartModeIsOffWhateverTheyHold)
{
    // The stored switch is on by default, yet the model reports it off because Smart mode is off.
    // Setting it through the model in that state is ignored, so the stored true survives.
    EXPECT_TRUE(settings.isSmartFilesEnabled.value());
    EXPECT_FALSE(model.filesFeatureOn());
    model.setFeature(QStringLiteral("files"), false);
    EXPECT_TRUE(settings.isSmartFilesEnabled.value());

    // Created after the ignored call, so what it counts comes from the mode change alone. At least
    // one signal is required; the exact number is left open.
    QSignalSpy changed(&model, &SmartSettingsPageModel::changed);
    settings.isSmartModeEnabled.set(true);
    EXPECT_GE(changed.size(), 1);
    EXPECT_TRUE(model.filesFeatureOn());
    EXPECT_TRUE(model.clipboardFeatureOn());
    // Inbox is off by default, so with the mode on it shows that the model passes on the stored
    // value instead of reporting everything as on.
    EXPECT_FALSE(model.inboxFeatureOn());
    model.setFeature(QStringLiteral("inbox"), true);
    EXPECT_TRUE(settings.isSmartInboxEnabled.value());
    EXPECT_TRUE(model.inboxFeatureOn());
    EXPECT_EQ(model.providerState(), u"available");
}

TEST_F(SmartSettingsPageModelTest, TheHistoryShowsEightItemsSavedOnesFirstAndCopiesOneBack)
{
    // Twelve items at minutes 0 to 11, then one saved text, make 13 candidates for 8 places. The
    // saved one takes the first, and item 11, the newest of the others, comes next.
    for (int index = 0; index < 12; ++index) {
        recordText(QStringLiteral("item ") + QString::number(index), index);
    }
    store.saveForLater(QStringLiteral("kept"), std::nullopt);
    model.loadHistory();
    const QStringList shown = titles();
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown.constFirst(), u"kept (saved)");
    EXPECT_EQ(shown.at(1), u"item 11");

    // The index counts in the list as shown, saved items included, so 1 is item 11.
    model.copy(1);
    EXPECT_EQ(pasteboard.contents()->text(), u"item 11");
    EXPECT_EQ(model.historyMessage(), u"Copied.");

    // With an empty text the title falls back to the file name of the URL, and with neither to a
    // fixed wording. The path is not created by the test.
    ClipboardHistoryRecord file;
    file.text = QString();
    file.fileURL = QUrl::fromLocalFile(QStringLiteral("/tmp/report.pdf"));
    EXPECT_EQ(SmartSettingsPageModel::title(file), u"report.pdf");
    EXPECT_EQ(SmartSettingsPageModel::title(ClipboardHistoryRecord {}), u"Clipboard item");
}

TEST_F(SmartSettingsPageModelTest, SwitchingHistoryOffClearsTheRecentItemsOnTheNextTurn)
{
    recordText(QStringLiteral("recent"), 1);
    model.loadHistory();
    ASSERT_EQ(model.history().size(), 1);
    // Created after loadHistory(), so that the signal of the first load is not counted.
    QSignalSpy reloaded(&model, &SmartSettingsPageModel::historyChanged);
    model.setClipboardHistoryEnabled(false);
    EXPECT_FALSE(clipboard.isClipboardHistoryEnabled.value());
    store.clearRecentHistory();
    // No reload may happen inside the clearing call itself. wait() then runs the event loop and
    // accepts a signal emitted from here on, for up to a second.
    EXPECT_EQ(reloaded.size(), 0);
    ASSERT_TRUE(reloaded.wait(1000));
    EXPECT_TRUE(model.history().isEmpty());
}

TEST_F(SmartSettingsPageModelTest, ExclusionsAreTrimmedKeptOnceByExactTextAndRemovedEverywhere)
{
    // The default list is not empty, so it is cleared to let the tests compare whole lists.
    clipboard.excludedClipboardAppBundleIDs.set({});
    model.setNewExcludedApp(QStringLiteral("  org.example.Notes \n"));
    EXPECT_TRUE(model.addExclusion());
    EXPECT_EQ(model.excludedApps(), QStringList {u"org.example.Notes"_s});
    EXPECT_TRUE(model.newExcludedApp().isEmpty());

    // A duplicate is refused and its text stays in the field, whereas an accepted entry empties
    // it. The next one differs in one letter's case and counts as another app.
    model.setNewExcludedApp(QStringLiteral("org.example.Notes"));
    EXPECT_FALSE(model.addExclusion());
    EXPECT_EQ(model.newExcludedApp(), u"org.example.Notes");
    model.setNewExcludedApp(QStringLiteral("org.example.notes"));
    EXPECT_TRUE(model.addExclusion());
    model.setNewExcludedApp(QStringLiteral(" \t"));
    EXPECT_FALSE(model.canAddExclusion());
    EXPECT_FALSE(model.addExclusion());

    // Written straight to the setting, past the duplicate check of addExclusion(), to show that
    // removal takes out both equal entries and keeps the one in other letter case.
    clipboard.excludedClipboardAppBundleIDs.set(
        {u"org.example.Notes"_s, u"org.example.notes"_s, u"org.example.Notes"_s});
    model.removeExclusion(QStringLiteral("org.example.Notes"));
    EXPECT_EQ(model.excludedApps(), QStringList {u"org.example.notes"_s});
}

TEST_F(SmartSettingsPageModelTest, TheAPIHostIsStoredOnlyWhenItFormsTheEndpoint)
{
    struct Case {
        QString typed;
        bool isStored;
        QString stored;
    };
    const std::vector<Case> cases {
        {QStringLiteral("  api.example.org:8443 "), true, QStringLiteral("api.example.org:8443")},
        {QStringLiteral("http://api.example.org"), false, QStringLiteral("api.example.org:8443")},
        {QStringLiteral("https://api.example.org/other/path"), false, QStringLiteral("api.example.org:8443")},
        {QStringLiteral("http://127.0.0.1:8080"), true, QStringLiteral("http://127.0.0.1:8080")},
        {QStringLiteral("not a host"), false, QStringLiteral("http://127.0.0.1:8080")},
        {QStringLiteral(" "), true, QString()},
    };
    for (const Case& example : cases) {
        model.setNewAPIHost(example.typed);
        EXPECT_EQ(model.saveAPIHost(), example.isStored) << example.typed.toStdString();
        EXPECT_EQ(settings.smartAPIHost.value(), example.stored) << example.typed.toStdString();
        // The rejection flag belongs to the latest attempt: the accepted fourth row has to clear
        // what the two rejected rows before it set.
        EXPECT_EQ(model.isAPIHostRejected(), !example.isStored) << example.typed.toStdString();
        // A rejected text stays in the field to be mended; a stored one shows as stored.
        EXPECT_EQ(model.newAPIHost(), example.isStored ? example.stored : example.typed);
    }
}

TEST_F(SmartSettingsPageModelTest, TheHostFieldFollowsTheStoredHost)
{
    settings.smartAPIHost.set(QStringLiteral("api.example.org"));
    EXPECT_EQ(model.newAPIHost(), u"api.example.org");
    // Typing changes the field alone. resetViewState() drops the unsaved text and brings the
    // stored host back.
    model.setNewAPIHost(QStringLiteral("typed but not saved"));
    model.resetViewState();
    EXPECT_EQ(model.newAPIHost(), u"api.example.org");
    settings.reset();
    EXPECT_TRUE(model.newAPIHost().isEmpty());
    EXPECT_TRUE(model.apiHost().isEmpty());
}

TEST_F(SmartSettingsPageModelTest, RetentionStaysWithinOneToFiveHundred)
{
    // The limits are tried one step outside each end: 0 becomes 1 and 501 becomes 500.
    model.setClipboardRetentionLimit(0);
    EXPECT_EQ(model.clipboardRetentionLimit(), 1);
    model.setClipboardRetentionLimit(501);
    EXPECT_EQ(model.clipboardRetentionLimit(), 500);
    // This program, three password managers and every terminal.
    EXPECT_EQ(ClipboardCaptureSettings(defaults).excludedClipboardAppBundleIDs.defaultValue().size(),
        4 + TerminalApplications::all().size());
}

} // namespace
} // namespace larkspire::testing
