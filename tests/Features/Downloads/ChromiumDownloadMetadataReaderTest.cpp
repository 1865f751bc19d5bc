/*
 * Checks how the reader finds a partial download's total size and target path in the history
 * databases of Chromium-based browsers. The tests write real SQLite files with the sqlite3 program
 * into a temporary configuration folder, then ask either the reader, which searches the profiles,
 * or its static queryDownload, which takes one database. Time is a variable of the fixture, so the
 * reader's repeated search for profiles is tested without waiting. The last test has a second
 * process hold the database locked while it is read.
 */
#include "Features/Downloads/ChromiumDownloadMetadataReader.h"

#include "Support/SqliteWriterProcess.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"
#include "Support/TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A browser's history database as the sqlite3 program writes it.
void writeHistory(const QString& path, const QString& sql)
{
    // sqlite3 creates the database file but not the folders above it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QProcess sqlite;
    // The arguments go to the program as a list, with no shell between, so the quotes in the SQL
    // need no further escaping.
    sqlite.start(QStringLiteral("sqlite3"), {path, sql});
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(sqlite.waitForFinished()) << "sqlite3 is not installed";
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
}

QString downloadsTable(const QString& rows)
{
    // The rows are the INSERT statements made by row(), simply joined after the table's
    // definition.
    return QStringLiteral("CREATE TABLE downloads (id INTEGER PRIMARY KEY, current_path TEXT, target_path TEXT, "
                          "start_time INTEGER, total_bytes INTEGER);")
        + rows;
}

QString row(const QString& current, const QString& target, qint64 startTime, qint64 total)
{
    const auto quoted = [](const QString& text) -> QString {
        // A null QString becomes SQL NULL, while an empty one that is not null would become an
        // empty SQL text. The tests pass QString() for a download without a target.
        if (text.isNull()) {
            return QStringLiteral("NULL");
        }
        // SQL writes a quote inside a text as two quotes.
        return QStringLiteral("'") + QString(text).replace(QStringLiteral("'"), QStringLiteral("''"))
            + QStringLiteral("'");
    };
    // The id is left out, so SQLite numbers the rows in the order of insertion.
    return QStringLiteral("INSERT INTO downloads (current_path, target_path, start_time, total_bytes) "
                          "VALUES (%1, %2, %3, %4);")
        .arg(quoted(current), quoted(target))
        .arg(startTime)
        .arg(total);
}

QByteArray fingerprint(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared before and after a read, equal hashes show that the database's content was left
    // alone.
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class ChromiumDownloadMetadataReaderTest : public ::testing::Test {
protected:
    QString config(const QString& relative) const { return home.path() + u'/' + relative; }
    QString partial(const QString& name) const { return downloads.file(name); }

    testing::TemporaryFolder home;
    testing::TemporaryFolder downloads;
    // Stands still until a test moves it.
    QDateTime clock = QDateTime::currentDateTimeUtc();
    // The lambda reads the clock at each call, so a test moves the reader's time by assigning to
    // it. The reader is declared last because it is built from the path of the home folder.
    ChromiumDownloadMetadataReader reader {home.path(), std::nullopt, [this] { return clock; }};
};

TEST_F(ChromiumDownloadMetadataReaderTest, ProfilesAnswerInTheBrowsersOrderAndByEitherPath)
{
    const QString unconfirmed = partial(QStringLiteral("Unconfirmed 123.crdownload"));
    // The suffix ".crdownload" is 11 characters long, so chopped(11) gives the path of the
    // finished file.
    const QString video = partial(QStringLiteral("video.mp4.crdownload"));
    // Chrome's profile comes before Opera's top-level database; a row without a size lets the next answer.
    writeHistory(config(QStringLiteral("google-chrome/Default/History")),
        downloadsTable(
            row(unconfirmed, QString(), 5, 0) + row(QStringLiteral("/elsewhere"), video.chopped(11), 7, 900)));
    // Chrome's row for the same file has a total of 0, so Opera's must answer. Of its two rows the
    // one started at 3 wins over the one started at 1, although the older download was inserted
    // last.
    writeHistory(config(QStringLiteral("opera/History")),
        downloadsTable(row(unconfirmed, downloads.file(QStringLiteral("setup.exe")), 3, 5000)
            + row(unconfirmed, downloads.file(QStringLiteral("older.exe")), 1, 7000)));
    // Hidden entries are not searched.
    writeHistory(config(QStringLiteral("chromium/.Hidden/History")),
        downloadsTable(row(unconfirmed, QStringLiteral("/hidden"), 9, 1)));

    const auto answer = reader.downloadInfo(unconfirmed);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->totalBytes, 5000);
    EXPECT_EQ(answer->targetPath, downloads.file(QStringLiteral("setup.exe")));

    // Matched by the target path without the partial suffix.
    const auto byTarget = reader.downloadInfo(video);
    ASSERT_TRUE(byTarget);
    EXPECT_EQ(byTarget->totalBytes, 900);
    EXPECT_EQ(byTarget->targetPath, video.chopped(11));

    EXPECT_FALSE(reader.downloadInfo(partial(QStringLiteral("unknown.crdownload"))));
}

TEST_F(ChromiumDownloadMetadataReaderTest, ANullTargetAnswersWithTheTotalOnly)
{
    const QString file = partial(QStringLiteral("a.bin.crdownload"));
    writeHistory(config(QStringLiteral("vivaldi/Profile 1/History")), downloadsTable(row(file, QString(), 1, 42)));
    // The missing target must not cost the answer: the total of 42 is still of use without it.
    const auto answer = reader.downloadInfo(file);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->totalBytes, 42);
    EXPECT_EQ(answer->targetPath, std::nullopt);
}

TEST_F(ChromiumDownloadMetadataReaderTest, BrokenDatabasesGiveNoAnswerAndNothingIsWritten)
{
    const QString file = partial(QStringLiteral("b.bin.crdownload"));
    // No table; random bytes; a database the next browser answers from.
    writeHistory(config(QStringLiteral("google-chrome/Default/History")), QStringLiteral("CREATE TABLE other (x);"));
    QByteArray noise(4096, '\0');
    // fillRange counts in 32-bit numbers, so 4096 bytes are 1024 of them.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    testing::writeFile(config(QStringLiteral("chromium/Default/History")), noise);
    const QString answering = config(QStringLiteral("microsoft-edge/Default/History"));
    writeHistory(answering, downloadsTable(row(file, QString(), 1, 77)));
    const QStringList databases {config(QStringLiteral("google-chrome/Default/History")),
        config(QStringLiteral("chromium/Default/History")), answering};
    QList<QByteArray> before;
    for (const QString& database : databases) {
        // The hashes must be taken before the first question, or a change made by the reader would
        // go unseen.
        before.append(fingerprint(database));
    }

    const auto answer = reader.downloadInfo(file);
    // Neither the database without the table nor the one of random bytes may end the search before
    // the third is asked.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->totalBytes, 77);
    for (qsizetype index = 0; index < databases.size(); ++index) {
        EXPECT_EQ(fingerprint(databases[index]), before[index]) << databases[index].toStdString();
        // SQLite puts journal and WAL files beside a database it writes to, so their absence is a
        // further sign of reading alone.
        EXPECT_FALSE(QFileInfo::exists(databases[index] + QStringLiteral("-journal")));
        EXPECT_FALSE(QFileInfo::exists(databases[index] + QStringLiteral("-wal")));
    }
    // Asked one by one, a missing table, a file that is no database and a path that does not exist
    // each give an empty result.
    EXPECT_FALSE(ChromiumDownloadMetadataReader::queryDownload(databases[0], file, file));
    EXPECT_FALSE(ChromiumDownloadMetadataReader::queryDownload(databases[1], file, file));
    EXPECT_FALSE(ChromiumDownloadMetadataReader::queryDownload(config(QStringLiteral("missing/History")), file, file));
}

TEST_F(ChromiumDownloadMetadataReaderTest, QuestionMarksAndHashesInFolderNamesStillOpenReadOnly)
{
    const QString file = partial(QStringLiteral("c.bin.crdownload"));
    // In an SQLite URI a question mark starts the parameters, a hash starts the fragment and "%25"
    // stands for a per cent sign. Passed on unescaped, the first name would mean a file "odd"
    // opened for writing, and the last a folder "100% sure".
    for (const QString& folder :
        {QStringLiteral("odd?mode=rw"), QStringLiteral("odd#frag"), QStringLiteral("100%25 sure")}) {
        const QString database = home.path() + u'/' + folder + QStringLiteral("/History");
        writeHistory(database, downloadsTable(row(file, QString(), 1, 1234)));
        const QByteArray before = fingerprint(database);
        const auto answer = ChromiumDownloadMetadataReader::queryDownload(database, file, file);
        ASSERT_TRUE(answer) << folder.toStdString();
        EXPECT_EQ(answer->totalBytes, 1234);
        EXPECT_EQ(fingerprint(database), before);
        // Nothing was made beside a misread name either.
        EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/odd")));
    }
}

TEST_F(ChromiumDownloadMetadataReaderTest, AProfileMadeAfterALookIsAskedASecondLater)
{
    const QString file = partial(QStringLiteral("d.bin.crdownload"));
    // Nothing installed yet: the browser makes its profile while the download starts.
    EXPECT_FALSE(reader.downloadInfo(file));
    writeHistory(config(QStringLiteral("yandex-browser/Default/History")), downloadsTable(row(file, QString(), 1, 10)));
    // The clock has not moved, so the empty list of profiles from the first look is still in use.
    EXPECT_FALSE(reader.downloadInfo(file)) << "the folders were listed again within the second";
    // An empty list is held for one second, much shorter than one that answers, so that a new
    // profile is found soon.
    clock = clock.addSecs(1);
    const auto answer = reader.downloadInfo(file);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->totalBytes, 10);

    // A list that answers is kept for 30 s: a second browser is not looked for sooner.
    const QString other = partial(QStringLiteral("e.bin.crdownload"));
    writeHistory(config(QStringLiteral("google-chrome/Default/History")), downloadsTable(row(other, QString(), 1, 20)));
    clock = clock.addSecs(29);
    // The list was renewed when the clock moved by one second, and is now 29 s old. It still
    // serves the first browser's file and does not yet know the second browser.
    EXPECT_TRUE(reader.downloadInfo(file));
    EXPECT_FALSE(reader.downloadInfo(other));
    clock = clock.addSecs(1);
    // At 30 s the folders are listed again and the second browser's database is found.
    ASSERT_TRUE(reader.downloadInfo(other));
    EXPECT_EQ(reader.downloadInfo(other)->totalBytes, 20);
}

// A browser keeps its history locked while it runs (Chromium in SQLite's
// exclusive locking mode): what it has committed answers, what it is still
// writing never does, even where its pages already lie in the file.
TEST_F(ChromiumDownloadMetadataReaderTest, ALockedDatabaseAnswersOnlyFromWhatItsBrowserCommitted)
{
    const QString file = partial(QStringLiteral("f.bin.crdownload"));
    const QString database = config(QStringLiteral("chromium/Default/History"));
    writeHistory(
        database, downloadsTable(row(file, QString(), 1, 10)) + QStringLiteral("CREATE TABLE visits (v BLOB);"));
    testing::SqliteWriterProcess browser(database);
    // In exclusive mode the writer keeps its lock after the update has been committed, so the
    // total of 20 has to be read while the lock is held. The value differs from the 10 written
    // before, which shows that the answer is the new one.
    browser.run(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE; UPDATE downloads SET total_bytes = 20;"));
    ASSERT_TRUE(testing::TestDisplay::waitUntil([&] {
        const auto answer = reader.downloadInfo(file);
        return answer && answer->totalBytes == 20;
    })) << "the committed total was not read past the browser's lock";
    clock = clock.addSecs(1);

    // A transaction too large for the writer's cache: its pages spill into the file before it commits.
    browser.run(QStringLiteral("PRAGMA cache_size = 2; BEGIN; UPDATE downloads SET total_bytes = 999; "
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                               "INSERT INTO visits SELECT randomblob(1000) FROM n; SELECT 1;"));
    // 300 rows of 1000 random bytes do not fit into a cache of two pages. Once the file has passed
    // 300,000 bytes, uncommitted pages must be lying in it, which is the state the next two checks
    // need.
    ASSERT_TRUE(testing::TestDisplay::waitUntil([&] { return QFileInfo(database).size() > 300'000; }));
    // Not even the earlier total of 20 is expected here: with a transaction half written, the
    // reader gives no answer at all.
    EXPECT_FALSE(reader.downloadInfo(file)) << "a transaction in progress was read";
    // The same must hold for the single query, without the search through the profiles.
    EXPECT_FALSE(ChromiumDownloadMetadataReader::queryDownload(database, file, file));

    browser.run(QStringLiteral("COMMIT;"));
    ASSERT_TRUE(testing::TestDisplay::waitUntil([&] {
        // Each try is made a second later by the reader's time, as its clock does not run by
        // itself.
        clock = clock.addSecs(1);
        const auto answer = reader.downloadInfo(file);
        return answer && answer->totalBytes == 999;
    }));

    // Once the browser has quit, the file is read as any other.
    browser.close();
    ASSERT_TRUE(ChromiumDownloadMetadataReader::queryDownload(database, file, file));
    // The total of 999 was refused while the transaction was open; after the commit it is the
    // right answer, with or without a lock.
    EXPECT_EQ(ChromiumDownloadMetadataReader::queryDownload(database, file, file)->totalBytes, 999);
}

} // namespace
} // namespace larkspire
