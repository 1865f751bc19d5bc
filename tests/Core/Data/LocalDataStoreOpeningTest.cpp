/*
 * Checks what happens when LocalDataStore opens a database file: creating and migrating the
 * schema, refusing files it must not use, and recovering from locks, races and a log cut short.
 * Tests prepare the file with raw SQL or plain file calls, open the store, then inspect the result
 * through a raw connection, file modes or a digest. Refusals go through one helper that turns the
 * constructor's exception into a value. Two parameterised suites repeat the same check over
 * unusable files and over entries planted at the paths the store uses. Later tests bound the size
 * of the log and the memory SQLite holds.
 */
#include "Core/Data/ClipboardNormalization.h"
#include "Core/Data/LocalDataStore.h"

#include "Core/Data/RawDatabase.h"
#include "Core/Data/ReleasedSchemas.h"
#include "Foundation/UtcZone.h"
#include "Support/FileModes.h"
#include "Support/TemporaryFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace larkspire {
namespace {

using testing::modeOf;
using testing::RawDatabase;
using testing::TemporaryFolder;
using testing::versionOneFile;
using testing::versionThreeColumnAtVersionTwo;
using testing::versionTwoAdditions;
using Reason = LocalDataStoreError::Reason;

// Hashes the file's bytes, so equal digests before and after an attempt show that the store did
// not alter its contents.
QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Returns the error thrown by the constructor. If the store opens after all, it records a failure
// and returns a filler error, so the caller can carry on to its own checks.
LocalDataStoreError openFailure(const QString& path)
{
    try {
        LocalDataStore store(path, 10);
    } catch (const LocalDataStoreError& error) {
        return error;
    }
    ADD_FAILURE() << "the store opened";
    return LocalDataStoreError(LocalDataStoreError::Kind::queryFailed, {});
}

class LocalDataStoreOpeningTest : public ::testing::Test {
protected:
    // The Larkspire folder does not exist at first: either writeFixture or the store has to create
    // it.
    QString path() const { return folder.file(QStringLiteral("Larkspire/ClipboardHistory.sqlite")); }
    // Runs the scripts in order on one connection that closes on return, so the store later finds
    // a file nobody else holds. An ASSERT in here leaves this helper only, not the test that
    // called it.
    void writeFixture(const QList<const char*>& scripts)
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        RawDatabase raw(path());
        for (const char* script : scripts) {
            ASSERT_EQ(raw.execute(script), SQLITE_OK);
        }
    }

    TemporaryFolder folder;
};

TEST_F(LocalDataStoreOpeningTest, NewFileGetsTheWholeSchemaInWriteAheadModeAndPrivatePermissions)
{
    {
        // The log and shared memory files are examined inside this scope because SQLite normally
        // deletes them when the last connection closes.
        LocalDataStore store(path(), 10);
        store.saveForLater(QStringLiteral("hello"), std::nullopt);
        EXPECT_EQ(modeOf(path() + QStringLiteral("-wal")), 0600u);
        EXPECT_EQ(modeOf(path() + QStringLiteral("-shm")), 0600u);
    }
    EXPECT_EQ(modeOf(QFileInfo(path()).absolutePath()), 0700u);
    EXPECT_EQ(modeOf(path()), 0600u);

    RawDatabase raw(path());
    EXPECT_EQ(raw.value("PRAGMA user_version;"), QStringLiteral("3"));
    EXPECT_EQ(raw.value("PRAGMA journal_mode;"), QStringLiteral("wal"));
    // Names starting with sqlite_ belong to SQLite's own tables and are left out.
    EXPECT_EQ(raw.rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                       "ORDER BY name;"),
        QStringList({"clipboard_history", "clipboard_secret_metadata", "diagnostics_metadata", "event_history",
            "provider_series", "smart_decision_cache"}));
    // Indexes that SQLite makes by itself for UNIQUE or PRIMARY KEY have no SQL text, so this
    // lists just those created by a statement.
    EXPECT_EQ(raw.rows("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name;"),
        QStringList({"clipboard_history_captured_at", "clipboard_secret_metadata_captured_at",
            "diagnostics_recorded_at", "event_history_shown_at", "smart_cache_expiry"}));
    // Joins the default value and the NOT NULL flag in one string: "0|1" means a default of 0 on a
    // column that refuses null.
    EXPECT_EQ(raw.value("SELECT dflt_value || '|' || \"notnull\" FROM pragma_table_info('clipboard_history') "
                        "WHERE name = 'pinned';"),
        QStringLiteral("0|1"));
    EXPECT_EQ(raw.value("PRAGMA integrity_check;"), QStringLiteral("ok"));
}

TEST_F(LocalDataStoreOpeningTest, VersionOneFileKeepsItsRowsAndGainsLaterTablesAndThePinColumn)
{
    writeFixture({versionOneFile});
    LocalDataStore store(path(), 10);
    const auto records = store.records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].text, QStringLiteral("kept"));
    // Rows from before the column existed must read as not pinned.
    EXPECT_FALSE(records[0].pinned);

    RawDatabase raw(path());
    EXPECT_EQ(raw.value("PRAGMA user_version;"), QStringLiteral("3"));
    EXPECT_EQ(raw.value("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('event_history', "
                        "'provider_series', 'smart_decision_cache', 'diagnostics_metadata');"),
        QStringLiteral("4"));
}

TEST_F(LocalDataStoreOpeningTest, VersionTwoFileGetsOnlyThePinColumn)
{
    writeFixture({versionOneFile, versionTwoAdditions});
    LocalDataStore store(path(), 10);
    // The payload was written by the version 2 script, so finding it shows that the migration kept
    // existing provider rows.
    EXPECT_EQ(store.providerPayloads(QStringLiteral("revenue")).value(QStringLiteral("plausible")), "{}");
    RawDatabase raw(path());
    EXPECT_EQ(raw.value("PRAGMA user_version;"), QStringLiteral("3"));
    EXPECT_EQ(raw.value("SELECT pinned FROM clipboard_history;"), QStringLiteral("0"));
}

TEST_F(LocalDataStoreOpeningTest, FailingMigrationLeavesTheLastCompleteVersion)
{
    // A version 2 file that somehow already has the column version 3 adds.
    writeFixture({versionOneFile, versionTwoAdditions, versionThreeColumnAtVersionTwo});
    // SQLite refuses to add a column that exists, so the step to version 3 fails. The version must
    // stay at 2, or a later open would take the file for a finished version 3.
    const LocalDataStoreError error = openFailure(path());
    EXPECT_EQ(error.kind(), LocalDataStoreError::Kind::schemaFailed);
    EXPECT_EQ(RawDatabase(path()).value("PRAGMA user_version;"), QStringLiteral("2"));
}

// Files the store must refuse without touching them; a later open may succeed.
struct RefusedFile {
    const char* name;
    QByteArray contents; // written as they are, or a database when empty
    // Run only when contents is empty; the cases with raw bytes leave it blank.
    const char* script;
    Reason reason;
};

class LocalDataStoreRefusedFileTest : public LocalDataStoreOpeningTest,
                                      public ::testing::WithParamInterface<RefusedFile> { };

TEST_P(LocalDataStoreRefusedFileTest, IsReportedAndLeftAsItWas)
{
    const RefusedFile& refused = GetParam();
    if (refused.contents.isEmpty()) {
        writeFixture({refused.script});
    } else {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(refused.contents);
    }
    // Taken after the fixture is closed and before the store looks at the file, so any difference
    // comes from the attempt to open it.
    const QByteArray before = fileDigest(path());

    const LocalDataStoreError error = openFailure(path());
    EXPECT_EQ(error.reason(), refused.reason) << error.what();
    EXPECT_EQ(fileDigest(path()), before);
    // A leftover log would mean the refused file had been put to use as a database in write-ahead
    // mode.
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral("-wal")));
}

// The first case is one version above the supported 3. The second is 6400 bytes of plain text. The
// third starts with SQLite's genuine 16-byte signature, but the 4080 bytes after it, up to 4096 in
// all, are filler, so a check of the signature alone would accept it.
INSTANTIATE_TEST_SUITE_P(Files, LocalDataStoreRefusedFileTest,
    ::testing::Values(
        RefusedFile {"NewerSchema", {}, "CREATE TABLE t (x); PRAGMA user_version = 4;", Reason::newerSchema},
        RefusedFile {
            "NotADatabase", QByteArray("just some notes, not a database\n").repeated(200), "", Reason::notADatabase},
        RefusedFile {"DamagedHeader", QByteArray("SQLite format 3").append('\0').append(QByteArray(4080, '\x7f')), "",
            Reason::notADatabase}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LocalDataStoreOpeningTest, NewerSchemaIsRefusedWithItsOwnText)
{
    writeFixture({"PRAGMA user_version = 4;"});
    EXPECT_EQ(openFailure(path()),
        LocalDataStoreError(
            LocalDataStoreError::Kind::schemaFailed, QStringLiteral("Database schema is newer than this app")));
}

TEST_F(LocalDataStoreOpeningTest, ACurrentVersionWithoutItsTablesIsRefusedAndLeftAsItIs)
{
    // The version number alone must not be believed: the first file has no tables at all, the
    // second has one table that lacks columns such as text and pinned.
    for (const char* fixture : {"PRAGMA user_version = 3;",
             "CREATE TABLE clipboard_history (id INTEGER PRIMARY KEY, fingerprint TEXT NOT NULL UNIQUE, kind TEXT, "
             "captured_at REAL); PRAGMA user_version = 3;"}) {
        // Clears the file of the previous round, so the second script starts on an empty database.
        QFile::remove(path());
        writeFixture({fixture});
        const QByteArray before = fileDigest(path());
        const LocalDataStoreError failure = openFailure(path());
        EXPECT_EQ(failure,
            LocalDataStoreError(
                LocalDataStoreError::Kind::schemaFailed, QStringLiteral("Database schema is incomplete")))
            << fixture;
        // The kind is the general schemaFailed; the reason is what sets this apart from a newer
        // schema.
        EXPECT_EQ(failure.reason(), Reason::corrupt);
        EXPECT_EQ(fileDigest(path()), before) << fixture;
    }
}

TEST_F(LocalDataStoreOpeningTest, EveryFolderItCreatesIsTheUsersAloneUnderAnyUmask)
{
    // With a umask of 0 the system removes no permission bits, so the private modes below must
    // come from the store itself.
    const testing::ScopedUmask permissive(0);
    const QString deep = folder.file(QStringLiteral("data/Larkspire/ClipboardHistory.sqlite"));
    {
        LocalDataStore store(deep, 10);
    }
    // The outer folder is checked too, since creating a whole path can give the parents looser
    // modes than the last folder.
    EXPECT_EQ(modeOf(folder.file(QStringLiteral("data"))), 0700u);
    EXPECT_EQ(modeOf(folder.file(QStringLiteral("data/Larkspire"))), 0700u);
    EXPECT_EQ(modeOf(deep), 0600u);
}

TEST_F(LocalDataStoreOpeningTest, DatabaseLockedByAnotherConnectionFailsAndOpensOnRetry)
{
    writeFixture({versionOneFile});
    // Held by pointer so that the connection can be closed in the middle of the test.
    auto holder = std::make_unique<RawDatabase>(path());
    // The open transaction keeps the lock until COMMIT. Its row is counted at the end: one from
    // the fixture and this one make 2.
    ASSERT_EQ(holder->execute("BEGIN EXCLUSIVE; INSERT INTO clipboard_history (fingerprint, kind, captured_at) "
                              "VALUES ('f2', 'text', 1);"),
        SQLITE_OK);

    EXPECT_EQ(openFailure(path()).reason(), Reason::locked);

    ASSERT_EQ(holder->execute("COMMIT;"), SQLITE_OK);
    holder.reset();
    LocalDataStore store(path(), 10);
    EXPECT_EQ(store.records().size(), 2);
}

TEST_F(LocalDataStoreOpeningTest, ConnectionsOpeningOneNewFileAtOnceEachOpenIt)
{
    // Each reads the version before it may write: by the time one takes the
    // write lock, another may have migrated the file already.
    constexpr int openers = 8;
    // Each round uses a new path, because a race on a new file may not show in a single attempt.
    for (int round = 0; round < 4; ++round) {
        const QString file = folder.file(QStringLiteral("round%1/Larkspire/ClipboardHistory.sqlite").arg(round));
        // Holds the threads back until all eight have arrived, so that their constructors start as
        // close together as possible.
        std::latch together(openers);
        std::atomic<int> failures = 0;
        std::vector<std::thread> threads;
        for (int opener = 0; opener < openers; ++opener) {
            threads.emplace_back([&] {
                together.arrive_and_wait();
                // An exception that leaves a thread's function ends the whole process, so the
                // store's error is turned into a test failure here. The counter is atomic because
                // several threads may raise it at once.
                try {
                    LocalDataStore store(file, 10);
                } catch (const LocalDataStoreError& error) {
                    ++failures;
                    ADD_FAILURE() << error.text().toStdString();
                }
            });
        }
        // The threads use the latch, the counter and the path by reference, so they must finish
        // before this round's variables go away.
        for (std::thread& thread : threads) {
            thread.join();
        }
        EXPECT_EQ(failures.load(), 0) << "round " << round;
        EXPECT_EQ(RawDatabase(file).value("PRAGMA user_version;"), QStringLiteral("3"));
    }
}

TEST_F(LocalDataStoreOpeningTest, TornWriteAheadLogKeepsEveryCommittedTransaction)
{
    // Snapshot the files while a writer is still open, as a crash would leave them,
    // with the log cut in the middle of its last transaction.
    const QString crashed = folder.file(QStringLiteral("crashed/ClipboardHistory.sqlite"));
    {
        LocalDataStore store(path(), 10);
        store.saveForLater(QStringLiteral("first"), std::nullopt);
        RawDatabase writer(path());
        // Stops this connection from moving its commits into the database file, so they stay in
        // the log that is about to be cut.
        ASSERT_EQ(writer.execute("PRAGMA wal_autocheckpoint = 0;"), SQLITE_OK);
        ASSERT_EQ(writer.execute("INSERT INTO clipboard_history (fingerprint, kind, text, captured_at) "
                                 "VALUES ('second', 'text', 'second', 2);"),
            SQLITE_OK);
        // The log's length once the second row is committed; what comes later belongs to the
        // transaction that will be torn.
        const qint64 committed = QFileInfo(path() + QStringLiteral("-wal")).size();
        // The 20000-byte blob spreads the transaction over several pages, which leaves room to cut
        // it partway.
        ASSERT_EQ(writer.execute("INSERT INTO clipboard_history (fingerprint, kind, text, thumbnail, captured_at) "
                                 "VALUES ('torn', 'text', 'torn', zeroblob(20000), 3);"),
            SQLITE_OK);
        QDir().mkpath(QFileInfo(crashed).absolutePath());
        // Only the database and its log are copied. SQLite rebuilds the shared memory file from
        // the log.
        ASSERT_TRUE(QFile::copy(path(), crashed));
        QFile log(path() + QStringLiteral("-wal"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QByteArray all = log.readAll();
        ASSERT_GT(all.size(), committed + 4096);
        QFile cut(crashed + QStringLiteral("-wal"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        // Keeps 4096 bytes of the last transaction, so its commit record is lost. With pages of
        // 4096 bytes a log frame takes 4120 with its header, and the cut falls inside the first
        // one.
        cut.write(all.left(committed + 4096));
    }

    LocalDataStore store(crashed, 10);
    QStringList texts;
    for (const auto& record : store.records()) {
        texts << record.text.value_or(QString());
    }
    // The torn row is gone as a whole while both committed rows remain.
    EXPECT_EQ(texts, QStringList({"first", "second"}));
    EXPECT_EQ(RawDatabase(crashed).value("PRAGMA integrity_check;"), QStringLiteral("ok"));
}

// What may stand where the database, its log, its shared memory or their
// folder belong: the store opens none of them and changes nothing they name.
struct PlantedEntry {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    QString at; // below the test's folder
    // Apart from foreignFile, each kind plants a symbolic link at the path; foreignFile is a
    // regular file owned by another user.
    enum class Kind { linkToFile, danglingLink, linkToFolder, linkToFifo, foreignFile } kind;
};

class LocalDataStorePlantedEntryTest : public LocalDataStoreOpeningTest,
                                       public ::testing::WithParamInterface<PlantedEntry> { };

TEST_P(LocalDataStorePlantedEntryTest, IsLeftAsItIsAndTheStoreStaysClosed)
{
    using Kind = PlantedEntry::Kind;
    const PlantedEntry& planted = GetParam();
    TemporaryFolder elsewhere;
    // Lies in a second temporary folder, so that anything written through the link lands where the
    // test can notice it.
    const QString target = elsewhere.file(QStringLiteral("target"));
    const QString at = folder.file(planted.at);
    QDir().mkpath(QFileInfo(at).absolutePath());
    switch (planted.kind) {
    case Kind::linkToFile:
    case Kind::foreignFile: {
        QFile file(planted.kind == Kind::foreignFile ? at : target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone else's notes\n");
        break;
    }
    // Nothing is created, so the link points to a name that does not exist.
    case Kind::danglingLink:
        break;
    case Kind::linkToFolder:
        ASSERT_TRUE(QDir().mkpath(target));
        break;
    case Kind::linkToFifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        break;
    }
    // The object that must stay unchanged: the planted file itself, or whatever the link leads to.
    const QString examined = planted.kind == Kind::foreignFile ? at : target;
    if (planted.kind == Kind::foreignFile) {
        // Needs root, which is why plantedEntries adds this case only for root.
        ASSERT_EQ(::chown(QFile::encodeName(at).constData(), 65534, 65534), 0);
    } else {
        ASSERT_TRUE(QFile::link(target, at));
    }
    // Sets modes that differ from the 0600 and 0700 the store gives its own files and folders, so
    // tightening permissions through a link would show.
    if (planted.kind != Kind::danglingLink) {
        ASSERT_EQ(
            ::chmod(QFile::encodeName(examined).constData(), planted.kind == Kind::linkToFolder ? 0755 : 0644), 0);
    }
    const mode_t mode = modeOf(examined);

    const LocalDataStoreError error = openFailure(path());
    EXPECT_TRUE(error.text().contains(u"clipboard history is off")) << error.what();
    EXPECT_EQ(modeOf(examined), mode);
    if (planted.kind == Kind::danglingLink) {
        // An ordinary open that may create files follows the link and makes its target, so the
        // target's absence shows that this did not happen.
        EXPECT_FALSE(QFileInfo::exists(target));
    } else if (planted.kind == Kind::linkToFolder) {
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    } else if (planted.kind != Kind::linkToFifo) {
        QFile file(examined);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("someone else's notes\n"));
    }
}

QList<PlantedEntry> plantedEntries()
{
    using Kind = PlantedEntry::Kind;
    QList<PlantedEntry> entries {
        {"DatabaseLinkedToAFile", QStringLiteral("Larkspire/ClipboardHistory.sqlite"), Kind::linkToFile},
        {"DatabaseLinkedToNothing", QStringLiteral("Larkspire/ClipboardHistory.sqlite"), Kind::danglingLink},
        {"DatabaseLinkedToAFifo", QStringLiteral("Larkspire/ClipboardHistory.sqlite"), Kind::linkToFifo},
        {"LogLinkedToAFile", QStringLiteral("Larkspire/ClipboardHistory.sqlite-wal"), Kind::linkToFile},
        {"LogLinkedToNothing", QStringLiteral("Larkspire/ClipboardHistory.sqlite-wal"), Kind::danglingLink},
        {"SharedMemoryLinkedToAFile", QStringLiteral("Larkspire/ClipboardHistory.sqlite-shm"), Kind::linkToFile},
        {"FolderLinkedToAFolder", QStringLiteral("Larkspire"), Kind::linkToFolder},
    };
    // Only root can give a file to another user, and only root could change it.
    if (::geteuid() == 0) {
        entries.append(
            {"DatabaseOfAnotherUser", QStringLiteral("Larkspire/ClipboardHistory.sqlite"), Kind::foreignFile});
    }
    return entries;
}

INSTANTIATE_TEST_SUITE_P(Entries, LocalDataStorePlantedEntryTest, ::testing::ValuesIn(plantedEntries()),
    [](const ::testing::TestParamInfo<PlantedEntry>& entry) { return entry.param.name; });

TEST_F(LocalDataStoreOpeningTest, WriteAheadLogStaysUnderFourMegabytesWhateverWasWritten)
{
    LocalDataStore store(path(), 50);
    const QString log = path() + QStringLiteral("-wal");
    // 4194304 bytes, the most the log may keep between ordinary writes.
    const qint64 kept = 4 * 1048576;
    // Stores one distinct text of about 80 KB. The letter repeats every 26 calls, so 0 and 26 both
    // give "a", but the number at the end keeps the fingerprints different and no capture counts
    // as a duplicate.
    const auto capture = [&](int index) {
        ClipboardPayload payload
            = ClipboardText {QString(80000, QChar(u'a' + index % 26)) + QString::number(index), false};
        store.record(
            {payload, ClipboardNormalization::sha256Hex(ClipboardNormalization::normalizedRepresentation(payload)),
                std::nullopt, QDateTime::fromSecsSinceEpoch(1700000000 + index, utcZone())},
            std::nullopt);
    };
    // Eight times the rows the history keeps, 32 MB of text in all.
    qint64 largest = 0;
    for (int index = 0; index < 400; ++index) {
        capture(index);
        // Measured after every write, since a check at the end would miss a log that grew and
        // shrank again.
        largest = std::max(largest, QFileInfo(log).size());
    }
    // Guards the next check, which would also pass if there were no log to measure.
    EXPECT_GT(largest, 0);
    EXPECT_LE(largest, kept);
    EXPECT_EQ(store.records().size(), 50);

    // Twenty megabytes in one transaction need a log that long, for a while only.
    QMap<QString, QByteArray> payloads;
    // Fills the store to its limits for one kind, with a different letter for each provider so
    // that mixed-up payloads would not compare equal.
    for (int provider = 0; provider < LocalDataStore::maximumProvidersPerKind; ++provider) {
        payloads.insert(QStringLiteral("provider%1").arg(provider),
            QByteArray(LocalDataStore::maximumProviderPayloadBytes, char('a' + provider)));
    }
    store.replaceProviderPayloads(QStringLiteral("revenue"), payloads);
    EXPECT_GT(QFileInfo(log).size(), kept);
    // One ordinary capture after the large transaction must be enough to bring the log back under
    // the limit.
    capture(400);
    EXPECT_LE(QFileInfo(log).size(), kept);
    // Shortening the log must not lose what it carried: the payloads have to be readable in full
    // afterwards.
    EXPECT_EQ(store.providerPayloads(QStringLiteral("revenue")), payloads);
    EXPECT_EQ(RawDatabase(path()).value("PRAGMA integrity_check;"), QStringLiteral("ok"));
}

TEST_F(LocalDataStoreOpeningTest, FolderWithoutWritePermissionFailsAndOpensOnRetry)
{
    writeFixture({versionOneFile});
    const QString data = QFileInfo(path()).absolutePath();
    if (::geteuid() != 0) {
        // The folder can still be entered and read, but no file can be created in it, and SQLite
        // needs to create files beside the database to write.
        ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0500), 0);
        EXPECT_EQ(openFailure(path()).reason(), Reason::notWritable);
    } else {
        // Root may write anywhere: check the refusal as an unprivileged user in a child.
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
        // Others may enter the folders and read the file but not write, so the child's refusal
        // comes from missing write access and not from failing to reach the file.
        ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The exit code carries the result to the parent: 0 for the expected refusal, 1 if the
            // user could not be changed, 2 if the store opened, 3 for another reason. The child
            // leaves with _exit, which skips destructors and so keeps the parent's temporary
            // folder in place.
            int result = 1;
            // The group has to change first, because after giving up root the process may no
            // longer change it.
            if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
                try {
                    LocalDataStore store(path(), 10);
                    result = 2;
                } catch (const LocalDataStoreError& error) {
                    result = error.reason() == Reason::notWritable ? 0 : 3;
                }
            }
            ::_exit(result);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit code, so this comes before reading one.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    // Restores write access for the retry, which must find the fixture's single row.
    ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0700), 0);
    LocalDataStore store(path(), 10);
    EXPECT_EQ(store.records().size(), 1);
}

TEST_F(LocalDataStoreOpeningTest, ReadingLargeSeriesKeepsTheConnectionsMemoryUnderHalfAMegabyte)
{
    // SQLite counts memory for the whole process, so the test compares with a starting value. The
    // payload copies held by Qt are not part of that count.
    const sqlite3_int64 before = sqlite3_memory_used();
    LocalDataStore store(path(), 10);
    QMap<QString, QByteArray> payloads;
    for (int provider = 0; provider < 8; ++provider) {
        payloads.insert(QStringLiteral("provider%1").arg(provider),
            QByteArray(LocalDataStore::maximumProviderPayloadBytes, char('a' + provider)));
    }
    store.replaceProviderPayloads(QStringLiteral("revenue"), payloads);
    // Reading the series back is what would fill the page cache; the store stays open so that its
    // cache is still counted below.
    ASSERT_EQ(store.providerPayloads(QStringLiteral("revenue")), payloads);
    ASSERT_EQ(store.providerPayloads(QStringLiteral("revenue")).size(), 8);

    // A quarter megabyte of pages and the schema. SQLite's default cache would
    // hold 2 MB of the pages read, and its first block of page slots, taken
    // before the store sets its cache size, would alone hold 0.6 MB.
    EXPECT_LT(sqlite3_memory_used() - before, 512 * 1024);
}

TEST_F(LocalDataStoreOpeningTest, RetentionLimitIsAtLeastOne)
{
    // Zero and negative limits are raised to 1. Each temporary store closes at the end of its
    // statement, before the next opens the same file.
    EXPECT_EQ(LocalDataStore(path(), 0).retentionLimit(), 1);
    EXPECT_EQ(LocalDataStore(path(), -5).retentionLimit(), 1);
}

TEST_F(LocalDataStoreOpeningTest, DefaultLocationIsTheLarkspireFolderOfTheDataHome)
{
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // Must be set before the default path is asked for. With the data home at the test's folder,
    // the expected result is the same Larkspire path that the fixture uses.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
    EXPECT_EQ(LocalDataStore::defaultDatabasePath(), path());
    {
        // Passing no path makes the store choose the default one, which the changed variable keeps
        // inside the temporary folder.
        LocalDataStore store(std::nullopt, 10);
        EXPECT_EQ(store.databasePath(), path());
    }
    EXPECT_TRUE(QFile::exists(path()));
    qputenv("XDG_DATA_HOME", previous);
}

} // namespace
} // namespace larkspire
