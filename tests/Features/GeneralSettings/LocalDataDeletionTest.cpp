/*
 * Runs the Support page's deletions through a whole `AppContainer` and checks what is left in the
 * database, the user defaults and the caches. The base fixture seeds the defaults and builds the
 * container; its two subclasses differ in where the database lies, one in a usable folder and one
 * at a path that cannot be created. Tests call `performDeletion` with a kind such as "clipboard"
 * or "all", then read the message and count rows over a database connection of their own. Together
 * they show that a single clear stops at its first failure while the full reset carries on.
 */
#include "Features/Clipboard/ClipboardActionController.h"
#include "Features/Clipboard/ClipboardFeatureModule.h"
#include "Features/GeneralSettings/GeneralSettingsFeatureModule.h"
#include "Features/GeneralSettings/SupportPageModel.h"
#include "Features/Smart/SmartDecisionCache.h"
#include "Features/Smart/SmartFeatureModule.h"

#include "App/AppContainer.h"
#include "Core/Data/LocalDataController.h"
#include "Core/Data/LocalDataStore.h"
#include "Core/Data/RawDatabase.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::RawDatabase;
using testing::TemporaryFolder;

// Compared as a whole, so the tests fix both the general opening and the reason that follows it.
const QString unavailable = QStringLiteral(
    "Could not finish deleting local data: The local database is unavailable. Restart Larkspire and try again.");

// The modules are pushed one at a time because an initializer list would have to copy the unique
// pointers.
FeatureModuleList supportModules()
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<ClipboardFeatureModule>());
    modules.push_back(std::make_unique<SmartFeatureModule>());
    modules.push_back(std::make_unique<GeneralSettingsFeatureModule>());
    return modules;
}

// The Support page's deletions in the program's composition root, over a
// database file of the test's own.
class LocalDataDeletionTest : public ::testing::Test {
protected:
    // The database lies where `databasePath` puts it in the test's folder.
    explicit LocalDataDeletionTest(const std::function<QString(const TemporaryFolder&)>& databasePath)
    {
        // Both values are stored before the container is built, so the program starts with them as
        // if left by an earlier run. Later checks tell which of them a deletion removes.
        defaults.setValue(ClipboardActionController::ignoredPatternsKey, QStringList {QStringLiteral("awsKey")});
        defaults.setValue(QString::fromLatin1(LocalDataController::installIdentifierKey), QStringLiteral("install-1"));
        container = std::make_unique<AppContainer>(defaults, true, databasePath(folder), supportModules());
    }

    // Finds the module by its type in the running container, so the tests use the same model as
    // the page. A missing module throws, which GoogleTest reports as a failure.
    SupportPageModel& support()
    {
        for (const auto& module : container->features().modules()) {
            if (auto* general = dynamic_cast<GeneralSettingsFeatureModule*>(module.get())) {
                return *general->supportModel();
            }
        }
        throw std::logic_error("no general settings module");
    }
    SmartDecisionCache& smartCache()
    {
        for (const auto& module : container->features().modules()) {
            if (auto* smart = dynamic_cast<SmartFeatureModule*>(module.get())) {
                return *smart->decisionCache();
            }
        }
        throw std::logic_error("no smart module");
    }
    // Counts the rows over a separate connection to the file, so the result shows what was written
    // and not what the store holds in memory. The count comes back as text, such as "1". The table
    // name goes into the SQL as it is, so pass a literal.
    QString rows(const char* table)
    {
        const QByteArray sql = QByteArray("SELECT count(*) FROM ") + table + ";";
        return RawDatabase(container->localDataStore()->databasePath()).value(sql.constData());
    }

    TemporaryFolder folder;
    testing::InMemoryUserDefaults defaults;
    // Declared last, so it is destroyed first, while the defaults and the folder with its database
    // still exist.
    std::unique_ptr<AppContainer> container;
};

class LocalDataDeletionOnFileTest : public LocalDataDeletionTest {
protected:
    LocalDataDeletionOnFileTest()
        : LocalDataDeletionTest([](const TemporaryFolder& databaseFolder) {
              return databaseFolder.file(QStringLiteral("ClipboardHistory.sqlite"));
          })
    {
    }
};

// Puts one row into the clipboard history and one into the diagnostics table. Clearing the
// clipboard takes the first from 1 to 0 and leaves the second at 1, and it also empties the
// ignored patterns kept in the user defaults.
TEST_F(LocalDataDeletionOnFileTest, ClearingTheClipboardEmptiesItsTablesAndForgetsTheIgnoredSecrets)
{
    LocalDataStore* store = container->localDataStore();
    ASSERT_NE(store, nullptr);
    store->saveForLater(QStringLiteral("a pinned text"), std::nullopt);
    store->recordDiagnosticsExport(DiagnosticsReportStyle::raw, QDateTime::currentDateTimeUtc());
    ASSERT_EQ(rows("clipboard_history"), QStringLiteral("1"));
    EXPECT_TRUE(support().hasDataController());
    EXPECT_FALSE(support().isLocalHistoryUnavailable());

    support().performDeletion(QStringLiteral("clipboard"));
    EXPECT_EQ(support().deletionMessage(), QStringLiteral("Local data was cleared."));
    EXPECT_EQ(rows("clipboard_history"), QStringLiteral("0"));
    EXPECT_EQ(rows("diagnostics_metadata"), QStringLiteral("1"));
    EXPECT_EQ(defaults.stringListValue(ClipboardActionController::ignoredPatternsKey), QStringList());

    // A second clear of another kind also succeeds, and the next visit starts without its message.
    support().performDeletion(QStringLiteral("smart"));
    EXPECT_EQ(support().deletionMessage(), QStringLiteral("Local data was cleared."));
    support().beginVisit();
    EXPECT_EQ(support().deletionMessage(), QString());
}

// The remembered answers live both in a table and in memory, so each deletion has to empty both; a
// copy left in memory would go on answering.
TEST_F(LocalDataDeletionOnFileTest, ClearingTheSmartCacheOrResettingEverythingForgetsTheRememberedAnswers)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString key = SmartDecisionCache::key(QStringLiteral("1"), QStringLiteral("invoice 42"));
    SmartDecision decision;
    decision.semanticType = QStringLiteral("invoice");
    decision.confidence = 0.5;
    // The second round inserts the same answer again, which also shows that the cache still works
    // after it was cleared.
    for (const char* kind : {"smart", "all"}) {
        smartCache().insert(decision, key, now);
        ASSERT_EQ(rows("smart_decision_cache"), QStringLiteral("1")) << kind;
        ASSERT_EQ(smartCache().memoryCount(), 1) << kind;

        support().performDeletion(QString::fromLatin1(kind));
        EXPECT_EQ(rows("smart_decision_cache"), QStringLiteral("0")) << kind;
        EXPECT_EQ(smartCache().memoryCount(), 0) << kind;
        // Looked up at the same moment it was stored, so the answer is missing because of the
        // deletion and not because of its age.
        EXPECT_EQ(smartCache().decision(key, now), std::nullopt) << kind;
    }
}

class LocalDataDeletionWithoutDatabaseTest : public LocalDataDeletionTest {
protected:
    // Nothing can be created below a regular file, not even by root.
    LocalDataDeletionWithoutDatabaseTest() : LocalDataDeletionTest(&blockedPath) { }
    // Static, because the base constructor calls it before this subclass's own part exists.
    // Opening the file for writing creates it, and the returned path then treats that file as a
    // folder.
    static QString blockedPath(const TemporaryFolder& folder)
    {
        const QString file = folder.file(QStringLiteral("not-a-folder"));
        QFile blocker(file);
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
        return file + QStringLiteral("/ClipboardHistory.sqlite");
    }
};

// The container still starts without its database, and the page can tell the user so. Each single
// clear then reports the same reason.
TEST_F(LocalDataDeletionWithoutDatabaseTest, EachClearSaysTheDatabaseIsUnavailable)
{
    EXPECT_TRUE(support().isLocalHistoryUnavailable());
    for (const char* kind : {"clipboard", "smart", "integrations"}) {
        support().performDeletion(QString::fromLatin1(kind));
        EXPECT_EQ(support().deletionMessage(), unavailable) << kind;
    }
    // The ignored secrets stay: the clear stopped at its first failure.
    EXPECT_EQ(defaults.stringListValue(ClipboardActionController::ignoredPatternsKey),
        QStringList {QStringLiteral("awsKey")});
}

// Unlike a single clear, the full reset goes on after the database fails: the settings return to
// their defaults and the ignored patterns are emptied, yet the message still reports the failure.
// The install identifier is kept.
TEST_F(LocalDataDeletionWithoutDatabaseTest, TheFullResetRunsEveryOtherStepAndReportsTheDatabase)
{
    // Set away from its default first, so that the true value read afterwards can only come from
    // the reset.
    container->settingsViewModel().application().isMenuBarIconVisible.set(false);
    support().performDeletion(QStringLiteral("all"));
    EXPECT_EQ(support().deletionMessage(), unavailable);
    EXPECT_TRUE(container->settingsViewModel().application().isMenuBarIconVisible.value());
    EXPECT_EQ(defaults.stringListValue(ClipboardActionController::ignoredPatternsKey), QStringList());
    EXPECT_EQ(defaults.value(QString::fromLatin1(LocalDataController::installIdentifierKey)),
        QVariant(QStringLiteral("install-1")));
}

} // namespace
} // namespace larkspire
