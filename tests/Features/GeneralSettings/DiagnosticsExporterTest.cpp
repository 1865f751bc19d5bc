/*
 * Checks that exporting a diagnostics report writes the file and records the export in the
 * database. The exporter gets its store and its time through callbacks, so a test can withhold the
 * database or predict the recorded second. Results are read back from the disk and through a
 * separate raw database connection, not from the exporter itself.
 */
#include "Features/GeneralSettings/DiagnosticsExporter.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Data/RawDatabase.h"
#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class DiagnosticsExporterTest : public ::testing::Test {
protected:
    // The export rows of the database, as "style|seconds".
    QStringList exportRows() const
    {
        testing::RawDatabase database(databasePath);
        return database.rows(
            "SELECT value, CAST(recorded_at AS INTEGER) FROM diagnostics_metadata WHERE kind = 'export';");
    }

    testing::TemporaryFolder folder;
    // Declared before the store, which is built from it; the fixed time below likewise comes
    // before the objects whose callbacks return it.
    QString databasePath = folder.file(QStringLiteral("history.sqlite"));
    const QDateTime at = QDateTime::fromSecsSinceEpoch(1741944413, utcZone());
    LocalDataStore store {databasePath, 50, [this] { return at; }};
    DiagnosticsExporter exporter {[this] { return &store; }, [this] { return at; }};
    // The accented letter and the check mark make the saved bytes depend on the encoding, which
    // has to be UTF-8.
    const DiagnosticsReport report {QUuid::createUuid(), DiagnosticsReportStyle::raw,
        QStringLiteral("Larkspire Diagnostics Report\nDisplay 1: Écran ✓"), QStringLiteral("report.txt")};
};

TEST_F(DiagnosticsExporterTest, WritesTheReportsBytesAndRecordsOneExport)
{
    const QString path = folder.file(QStringLiteral("report.txt"));
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    // The export must replace this file, not write over its beginning, or old bytes would remain
    // at the end.
    older.write("an older, longer report that is replaced whole");
    older.close();

    EXPECT_EQ(exporter.exportReport(report, path), QString());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), report.text.toUtf8());
    EXPECT_EQ(exportRows(), QStringList({QStringLiteral("raw|1741944413")}));
}

TEST_F(DiagnosticsExporterTest, AFolderThatCannotTakeTheFileGetsNoFileAndNoRow)
{
    // A regular file that the second path below uses as if it were a folder.
    QFile regular(folder.file(QStringLiteral("plain")));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    // Root may write anywhere, so the folders are ones no one can write into.
    for (const QString& path : {folder.file(QStringLiteral("gone/report.txt")),
             folder.file(QStringLiteral("plain/report.txt")), QStringLiteral("/proc/larkspire-report.txt")}) {
        EXPECT_FALSE(exporter.exportReport(report, path).isEmpty()) << path.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
    // Hidden files are listed too, so a leftover temporary file from a failed export would be
    // noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList({QStringLiteral("history.sqlite"), QStringLiteral("plain")}));
    EXPECT_TRUE(exportRows().isEmpty());
}

TEST_F(DiagnosticsExporterTest, WithoutADatabaseTheFileIsStillSaved)
{
    const DiagnosticsExporter withoutStore([] { return nullptr; });
    const QString path = folder.file(QStringLiteral("alone.txt"));
    EXPECT_EQ(withoutStore.exportReport(report, path), QString());
    EXPECT_TRUE(QFile::exists(path));
    // The fixture's database exists, but this exporter was given no store, so no row may appear
    // there.
    EXPECT_TRUE(exportRows().isEmpty());
}

} // namespace
} // namespace larkspire
