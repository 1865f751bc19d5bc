#include "Features/Clipboard/ClipboardService.h"
#include "Features/Clipboard/ClipboardImageStore.h"

#include "FakeClipboardPlatform.h"

#include "Core/Data/ClipboardNormalization.h"
#include "Core/Data/LocalDataStore.h"
#include "Core/Data/SqliteConnection.h"
#include "Core/Keychain/KeychainVault.h"
#include "Platform/InactiveSecretStore.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/LogRecorder.h"
#include "Support/TemporaryFolder.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

const QString githubToken = QStringLiteral("ghp_abcdefghijklmnopqrstuvwxyz0123");

QByteArray pngOf(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The clipboard service on a fake clipboard, over a real database file.
class ClipboardServiceTest : public ::testing::Test {
protected:
    explicit ClipboardServiceTest(SecretStore* secrets = nullptr)
        : vault(secrets != nullptr ? *secrets : memorySecrets),
          store(std::make_unique<LocalDataStore>(folder.file(QStringLiteral("ClipboardHistory.sqlite")), 3))
    {
        store->setOwnedFileFolder(ClipboardImageStore::folderFor(*store));
        service = std::make_unique<ClipboardService>(
            std::make_unique<ClipboardMonitor>(pasteboard, applications, 0.25, ClipboardAppExclusions::common()),
            [this] { return isStoreOpen ? store.get() : nullptr; }, &actions, ClipboardSecretFingerprinter(&vault));
        service->onObservation = [this](const ClipboardObservation& observation) { observations.append(observation); };
        service->monitor().start();
    }

    void copyText(const QString& text)
    {
        pasteboard.copyText(text);
        service->monitor().pollNow();
    }
    void copyImage(const QByteArray& png)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(QStringLiteral("image/png"), png);
        pasteboard.copy(std::move(data));
        service->monitor().pollNow();
    }
    qint64 secretRows() const
    {
        SqliteConnection connection(store->databasePath());
        return connection.integer("SELECT count(*) FROM clipboard_secret_metadata;");
    }
    QStringList keptImages() const { return QDir(ClipboardImageStore::folderFor(*store)).entryList(QDir::Files); }

    testing::TemporaryFolder folder;
    testing::MemorySecretStore memorySecrets;
    KeychainVault vault;
    testing::FakePasteboard pasteboard;
    testing::FakeActiveApplications applications;
    testing::InMemoryUserDefaults defaults;
    ClipboardActionController actions {pasteboard, &defaults};
    std::unique_ptr<LocalDataStore> store;
    std::unique_ptr<ClipboardService> service;
    QList<ClipboardObservation> observations;
    bool isStoreOpen = true;
};

TEST_F(ClipboardServiceTest, ATextBecomesOneRowAndOneObservation)
{
    copyText(QStringLiteral("Hello"));
    copyText(QStringLiteral("Hello"));
    const auto records = store->records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.front().text, QStringLiteral("Hello"));
    ASSERT_EQ(observations.size(), 1);
    const ClipboardAnalysis expected = ClipboardAnalyzer().analyze(observations.front().item);
    EXPECT_EQ(observations.front().analysis.actions, expected.actions);
    EXPECT_EQ(observations.front().analysis.normalizedText, QStringLiteral("Hello"));
}

TEST_F(ClipboardServiceTest, ASecretLeavesOnlyKeyedMetadata)
{
    copyText(githubToken);
    EXPECT_TRUE(store->records().isEmpty());
    EXPECT_EQ(secretRows(), 1);
    ASSERT_EQ(observations.size(), 1);
    const ClipboardSecretFinding finding = *observations.front().analysis.secretFinding;
    EXPECT_EQ(finding.patternIdentifier, QStringLiteral("github_token"));
    // Neither the text's digest nor the text itself is what is kept.
    EXPECT_EQ(finding.fingerprint.size(), 64);
    EXPECT_NE(finding.fingerprint, ClipboardNormalization::sha256Hex(githubToken));
    QFile file(store->databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll() + QFile(store->databasePath() + QStringLiteral("-wal")).readAll();
    EXPECT_FALSE(bytes.contains(githubToken.toUtf8()));
    EXPECT_FALSE(bytes.contains(ClipboardNormalization::sha256Hex(githubToken).toLatin1()));
}

TEST_F(ClipboardServiceTest, AnAnsweredSecretIsDroppedOnceOrForGood)
{
    copyText(githubToken);
    actions.keepOnce(*observations.front().analysis.secretFinding);
    copyText(QStringLiteral("between"));
    copyText(githubToken);
    EXPECT_EQ(observations.size(), 2);
    copyText(QStringLiteral("between again"));
    copyText(githubToken);
    EXPECT_EQ(observations.size(), 4);

    actions.ignorePattern(*observations.back().analysis.secretFinding);
    copyText(QStringLiteral("once more"));
    copyText(githubToken);
    EXPECT_EQ(observations.size(), 5);
}

TEST_F(ClipboardServiceTest, HistoryOffWritesNothingButObservationsGoOn)
{
    service->isHistoryEnabled = false;
    copyText(QStringLiteral("Hello"));
    copyText(githubToken);
    EXPECT_TRUE(store->records().isEmpty());
    EXPECT_EQ(secretRows(), 0);
    EXPECT_EQ(observations.size(), 2);
}

TEST_F(ClipboardServiceTest, ImagesAreKeptAsFilesThatGoWithTheirRows)
{
    copyImage(pngOf(40, 30, Qt::red));
    auto records = store->records();
    ASSERT_EQ(records.size(), 1);
    ASSERT_TRUE(records.front().keptImageURL);
    EXPECT_FALSE(records.front().fileURL);
    EXPECT_TRUE(records.front().isReplayable());
    EXPECT_EQ(QImage(records.front().keptImageURL->toLocalFile()).size(), QSize(40, 30));
    // The fingerprint follows the content, not the file.
    EXPECT_FALSE(records.front().keptImageURL->toLocalFile().contains(QStringLiteral("image:")));
    EXPECT_EQ(keptImages().size(), 1);

    store->deleteRecord(records.front().fingerprint);
    EXPECT_TRUE(keptImages().isEmpty());

    // Trimmed beyond the retention limit of 3.
    for (const QColor color : {Qt::red, Qt::green, Qt::blue, Qt::yellow}) {
        copyImage(pngOf(8, 8, color));
    }
    EXPECT_EQ(store->records().size(), 3);
    EXPECT_EQ(keptImages().size(), 3);
    store->clearRecentHistory();
    EXPECT_TRUE(keptImages().isEmpty());
}

TEST_F(ClipboardServiceTest, WithoutTheDatabaseNothingIsKeptAndEarlierHistoryStays)
{
    copyText(QStringLiteral("kept"));
    testing::LogRecorder log("larkspire.feature.clipboard");
    isStoreOpen = false;
    copyText(QStringLiteral("lost"));
    EXPECT_TRUE(log.contains(QStringLiteral("No history database")));
    EXPECT_EQ(observations.size(), 2);
    isStoreOpen = true;
    const auto records = store->records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.front().text, QStringLiteral("kept"));
}

class ClipboardServiceWithoutSecretServiceTest : public ClipboardServiceTest {
protected:
    ClipboardServiceWithoutSecretServiceTest() : ClipboardServiceTest(&noSecrets) { }
    static inline InactiveSecretStore noSecrets;
};

TEST_F(ClipboardServiceWithoutSecretServiceTest, NothingOfASecretIsKept)
{
    copyText(githubToken);
    EXPECT_EQ(secretRows(), 0);
    ASSERT_EQ(observations.size(), 1);
    actions.keepOnce(*observations.front().analysis.secretFinding);
    EXPECT_TRUE(actions.keptFingerprints().isEmpty());
}

} // namespace
} // namespace larkspire
