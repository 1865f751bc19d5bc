/*
 * Runs the revenue view model against libsecret, through one chain of store, vault, local keychain
 * and queue, with its local files in a temporary folder. With a secret service session running,
 * the key is saved, removed and saved again, then looked for in the keyring, in the keyring's
 * files, in the model's folder and in the captured log. With a bus address that leads nowhere, the
 * model must report the failure and put the key in no file. The keychain answers later than it is
 * asked, so outcomes are checked after a wait.
 */
#include "Features/Integrations/IntegrationsFeatureModule.h"
#include "Features/Integrations/RevenueViewModel.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Keychain/KeychainQueue.h"
#include "Core/Keychain/KeychainVault.h"
#include "Core/Keychain/LocalKeychain.h"
#include "Core/Keychain/SecretServiceSession.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/Linux/KeychainModule/LibsecretSecretStore.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

using namespace larkspire;
using larkspire::testing::SecretServiceSession;

namespace {

// At file scope because a Qt message handler is a plain function pointer and cannot capture a
// list.
QStringList messages;

void keep(QtMsgType, const QMessageLogContext&, const QString& message)
{
    messages.append(message);
}

// The revenue account's key in a real keyring: gnome-keyring-daemon on a bus of its own.
class RevenueKeyringTest : public ::testing::Test {
protected:
    // Without providers there is nothing to fetch revenue from, which leaves the keychain path to
    // be tested. Models of one test share the defaults, the database and the history file.
    std::unique_ptr<RevenueViewModel> makeModel(KeychainQueue& keychain)
    {
        return std::make_unique<RevenueViewModel>(RevenueViewModel::Dependencies {
            .providers = {},
            .keychain = keychain,
            .defaults = defaults,
            .dataStore = &database,
            .historyFile = folder.path() + "/Revenue.json",
            .online = [] { return true; },
            .scheduler = scheduler,
            .calendar = CalendarDays(),
        });
    }
    // Once the keychain has answered every question the model asked.
    static void answered(const RevenueViewModel& model)
    {
        // qWaitFor runs the event loop, which lets the queue's answers reach the model. ASSERT
        // returns from this helper alone, so after a timeout the test is marked as failed but goes
        // on.
        ASSERT_TRUE(QTest::qWaitFor([&model] { return !model.isAskingKeychain(); }, 60000));
    }
    // Whether any file below the folder holds the text.
    static bool anyFileHolds(const QString& folderPath, const QByteArray& text)
    {
        // Hidden files and subfolders are included, so a copy in a dot file or beside the database
        // is found too.
        QDirIterator files(folderPath, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text)) {
                return true;
            }
        }
        return false;
    }

    larkspire::testing::TemporaryFolder folder;
    // Declared after the folder whose path it needs, and so destroyed before it.
    LocalDataStore database {folder.path() + "/db.sqlite", 100};
    larkspire::testing::InMemoryUserDefaults defaults;
    ManualScheduler scheduler;
};

TEST_F(RevenueKeyringTest, TheKeyIsKeptInTheKeyringAloneAndNeverLogged)
{
    SecretServiceSession session;
    ASSERT_TRUE(session.isRunning()) << session.failure().toStdString();
    LibsecretSecretStore store;
    KeychainVault vault(store);
    LocalKeychain keychain(QString::fromLatin1(IntegrationsFeatureModule::keychainService), vault);
    KeychainQueue queue(keychain, QStringLiteral("com.larkspire.test.integrations.keychain"));
    const QByteArray key = "sk_read_4f0c9a7e1d";

    messages.clear();
    // The previous handler is put back once the last answer is in, before the messages are
    // examined.
    const QtMessageHandler previous = qInstallMessageHandler(keep);
    auto model = makeModel(queue);
    ASSERT_TRUE(model->connectKey(QString::fromLatin1(key)));
    answered(*model);
    EXPECT_TRUE(model->isConnected());
    model->disconnectAccount();
    answered(*model);
    EXPECT_FALSE(model->isConnected());
    ASSERT_TRUE(model->connectKey(QString::fromLatin1(key)));
    answered(*model);
    qInstallMessageHandler(previous);

    QByteArray item;
    // The key must lie in the vault's item together with the service and the account it belongs
    // to.
    ASSERT_EQ(
        session.secretTool({"lookup", "service", "com.tamberlowen.Larkspire.vault", "account", "v1"}, {}, &item), 0);
    EXPECT_TRUE(item.contains(key));
    EXPECT_TRUE(item.contains("com.tamberlowen.Larkspire.integrations"));
    EXPECT_TRUE(item.contains("dodo.live"));
    auto again = makeModel(queue);
    // The result is ignored because this first call merely puts the question; the answer counts
    // after the wait.
    again->isConnected();
    answered(*again);
    EXPECT_TRUE(again->isConnected());
    for (const QString& file : session.keyringFiles()) {
        QFile keyring(file);
        if (keyring.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(keyring.readAll().contains(key)) << file.toStdString();
        }
    }
    EXPECT_FALSE(anyFileHolds(folder.path(), key));
    for (const QString& message : messages) {
        EXPECT_FALSE(message.contains(QString::fromLatin1(key))) << message.toStdString();
    }
}

TEST_F(RevenueKeyringTest, WithoutAKeyringThePageSaysSoAndNothingIsWrittenElsewhere)
{
    // A bus without a Secret Service on it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/larkspire-no-bus");
    // Made after the bus address is replaced, so that its lookups use the new address.
    LibsecretSecretStore store;
    KeychainVault vault(store);
    LocalKeychain keychain(QString::fromLatin1(IntegrationsFeatureModule::keychainService), vault);
    KeychainQueue queue(keychain, QStringLiteral("com.larkspire.test.integrations.keychain"));
    auto model = makeModel(queue);
    EXPECT_FALSE(model->isConnected());
    answered(*model);
    EXPECT_FALSE(model->isConnected());
    EXPECT_EQ(model->errorText(), QStringLiteral("Could not access the integration key in your keyring."));
    bool isSaved = false;
    QObject::connect(model.get(), &RevenueViewModel::keySaved, [&isSaved] { isSaved = true; });
    // The return value is not the outcome of the save. That shows after the wait, in keySaved and
    // errorText.
    model->connectKey(QStringLiteral("sk_read_elsewhere"));
    answered(*model);
    EXPECT_FALSE(isSaved);
    EXPECT_EQ(model->errorText(), QStringLiteral("Could not save this connection. Check the key and local storage."));
    EXPECT_FALSE(anyFileHolds(folder.path(), "sk_read_elsewhere"));
}

} // namespace
