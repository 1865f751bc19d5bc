#include "Features/Clipboard/ClipboardFeatureModule.h"
#include "Features/Smart/SmartFeatureModule.h"

#include "App/AppContainer.h"
#include "Core/Data/LocalDataStore.h"
#include "Core/Data/RawDatabase.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Keychain/SecretServiceSession.h"
#include "Platform/Linux/QtClipboardPasteboard.h"
#include "Platform/Linux/X11ActiveApplicationSource.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

using testing::TestDisplay::waitUntil;

const QByteArray password = "password = Tr0ub4dor-and-3-staples";

FeatureModuleList clipboardAndSmart()
{
    auto clipboard = std::make_unique<ClipboardFeatureModule>([] {
        return ClipboardPlatform {std::make_unique<QtClipboardPasteboard>(),
            std::make_unique<X11ActiveApplicationSource>(), nullptr, nullptr, {}};
    });
    ClipboardFeatureModule* clipboardFeature = clipboard.get();
    FeatureModuleList modules;
    modules.push_back(std::move(clipboard));
    modules.push_back(std::make_unique<SmartFeatureModule>(clipboardFeature));
    return modules;
}

QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// What an offline guess could be checked against: the secret's plain
// SHA-256 and the hashes made of it, as text and as bytes.
QList<QByteArray> guessableTraces()
{
    const QByteArray plain = sha256Hex(password);
    QList<QByteArray> traces;
    for (const QByteArray& hex : {plain, sha256Hex(plain), sha256Hex("secret." + plain)}) {
        traces << hex << hex.toUpper() << QByteArray::fromHex(hex);
    }
    return traces;
}

// The database file with its journal, as the disk holds them.
QByteArray storedBytes(const QString& databasePath)
{
    QByteArray bytes;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        QFile file(databasePath + suffix);
        if (file.open(QIODevice::ReadOnly)) {
            bytes += file.readAll();
        }
    }
    return bytes;
}

// A password copied with xclip on the test session's CLIPBOARD selection,
// through the program's composition root with the clipboard and Smart
// features, over a real database file: the secret warning shows and is
// recorded as shown, and nothing in the file lets a guess be confirmed.
class SecretTraceDisplayTest : public ::testing::TestWithParam<bool> {
protected:
    bool withSecretService() const { return GetParam(); }
};

TEST_P(SecretTraceDisplayTest, ACopiedPasswordLeavesNoPlainHashInTheDatabaseFile)
{
    ASSERT_TRUE(testing::TestDisplay::isAvailable()) << testing::TestDisplay::missingReason();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) << "xclip is missing";
    // The private bus goes before the program's GLib connection to it, which
    // then raises SIGTERM: that would end this test program after its checks.
    std::signal(SIGTERM, SIG_IGN);
    // With a keyring, or on a bus where no Secret Service answers or starts.
    std::unique_ptr<testing::SecretServiceSession> keyring;
    std::unique_ptr<testing::PrivateSessionBus> bareBus;
    if (withSecretService()) {
        ASSERT_TRUE(testing::SecretServiceSession::unavailableReason().isEmpty())
            << testing::SecretServiceSession::unavailableReason().toStdString();
        keyring = std::make_unique<testing::SecretServiceSession>();
        ASSERT_TRUE(keyring->isRunning()) << keyring->failure().toStdString();
    } else {
        bareBus = std::make_unique<testing::PrivateSessionBus>(testing::PrivateSessionBus::Activation::none);
        ASSERT_TRUE(bareBus->isRunning());
        qputenv("DBUS_SESSION_BUS_ADDRESS", bareBus->address().toUtf8());
    }
    testing::TemporaryFolder folder;
    const QString databasePath = folder.file(QStringLiteral("ClipboardHistory.sqlite"));
    testing::InMemoryUserDefaults defaults;
    defaults.setValue(QStringLiteral("settings.general.hasSeenOnboarding"), true);
    AppContainer container(
        defaults, false, databasePath, clipboardAndSmart(), QStringLiteral(LARKSPIRE_KEYCHAIN_MODULE));
    ASSERT_TRUE(container.features().problems().isEmpty());
    ASSERT_NE(container.localDataStore(), nullptr);
    container.notchEventCoordinator();
    for (const FeatureMonitorDeclaration& declaration : container.featureMonitors()) {
        declaration.monitor->startMonitoring();
    }

    QProcess xclip;
    xclip.start(
        QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
    xclip.write(password);
    xclip.closeWriteChannel();
    ASSERT_TRUE(xclip.waitForFinished(10000) && xclip.exitCode() == 0);

    testing::RawDatabase database(databasePath);
    ASSERT_TRUE(waitUntil(
        [&] { return !database.rows("SELECT id FROM event_history WHERE module = 'secretGuard';").isEmpty(); }, 10000))
        << "the secret warning was not shown";
    EXPECT_EQ(database.value("SELECT count(*) FROM clipboard_history;"), QStringLiteral("0"));
    // Kept under the keyed fingerprint, or not at all without a key.
    EXPECT_EQ(database.value("SELECT content_hash IS NOT NULL FROM event_history WHERE module = 'secretGuard';"),
        withSecretService() ? QStringLiteral("1") : QStringLiteral("0"));

    const QByteArray stored = storedBytes(databasePath);
    ASSERT_FALSE(stored.isEmpty());
    for (const QByteArray& trace : guessableTraces()) {
        EXPECT_FALSE(stored.contains(trace)) << trace.toHex().toStdString();
    }
    EXPECT_FALSE(stored.contains(password));
}

INSTANTIATE_TEST_SUITE_P(Keyrings, SecretTraceDisplayTest, ::testing::Values(true, false),
    [](const ::testing::TestParamInfo<bool>& testInfo) {
        return std::string(testInfo.param ? "withSecretService" : "withoutSecretService");
    });

} // namespace
} // namespace larkspire
