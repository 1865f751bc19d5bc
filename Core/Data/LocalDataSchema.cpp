/*
 * Brings a SQLite file up to the current schema by running the migrations it still lacks, in
 * order. The file's own user_version decides where migrate() starts, and each step commits its
 * tables and its new number together. A count of tables and one column then confirms the result,
 * even when no step had to run. A new version needs its SQL, a row in the table, a higher
 * currentVersion and a matching completeness query and count.
 */
#include "Core/Data/LocalDataSchema.h"

#include "Core/Data/LocalDataStoreError.h"
#include "Core/Data/SqliteConnection.h"

#include <array>

namespace larkspire {

namespace {

// The UNIQUE fingerprint is what the store's ON CONFLICT(fingerprint) upserts rely on; without it
// SQLite rejects those statements.
constexpr const char* version1 = R"sql(
CREATE TABLE IF NOT EXISTS clipboard_history (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    fingerprint TEXT NOT NULL UNIQUE,
    kind TEXT NOT NULL,
    text TEXT,
    file_path TEXT,
    thumbnail BLOB,
    source_bundle_id TEXT,
    source_name TEXT,
    captured_at REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS clipboard_history_captured_at ON clipboard_history(captured_at DESC, id DESC);
CREATE TABLE IF NOT EXISTS clipboard_secret_metadata (
    fingerprint TEXT PRIMARY KEY,
    secret_type TEXT NOT NULL,
    pattern_identifier TEXT NOT NULL,
    source_bundle_id TEXT,
    source_name TEXT,
    captured_at REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS clipboard_secret_metadata_captured_at ON clipboard_secret_metadata(captured_at DESC);
)sql";

constexpr const char* version2 = R"sql(
CREATE TABLE IF NOT EXISTS event_history (
    id TEXT PRIMARY KEY,
    module TEXT NOT NULL,
    kind TEXT NOT NULL,
    created_at REAL NOT NULL,
    shown_at REAL NOT NULL,
    content_hash TEXT
);
CREATE INDEX IF NOT EXISTS event_history_shown_at ON event_history(shown_at DESC);
CREATE TABLE IF NOT EXISTS provider_series (
    kind TEXT NOT NULL,
    provider_id TEXT NOT NULL,
    payload BLOB NOT NULL,
    updated_at REAL NOT NULL,
    PRIMARY KEY (kind, provider_id)
);
CREATE TABLE IF NOT EXISTS smart_decision_cache (
    cache_key TEXT PRIMARY KEY,
    payload BLOB NOT NULL,
    expires_at REAL NOT NULL,
    updated_at REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS smart_cache_expiry ON smart_decision_cache(expires_at);
CREATE TABLE IF NOT EXISTS diagnostics_metadata (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL,
    value TEXT NOT NULL,
    recorded_at REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS diagnostics_recorded_at ON diagnostics_metadata(recorded_at DESC);
)sql";

// SQLite has no IF NOT EXISTS for a column, so a second run would fail with a duplicate column.
// NOT NULL needs the default here: rows already stored become unpinned.
constexpr const char* version3 = "ALTER TABLE clipboard_history ADD COLUMN pinned INTEGER NOT NULL DEFAULT 0;";

// Must stay in ascending order, since migrate() runs the rows as they stand.
constexpr std::array<LocalDataSchema::Migration, 3> migrationTable {{
    {1, version1, "PRAGMA user_version = 1;"},
    {2, version2, "PRAGMA user_version = 2;"},
    {3, version3, "PRAGMA user_version = 3;"},
}};

// Every table of the current version, and the column the last version added.
constexpr const char* completenessQuery = R"sql(
SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('clipboard_history',
            'clipboard_secret_metadata', 'event_history', 'provider_series', 'smart_decision_cache',
            'diagnostics_metadata'))
    + (SELECT count(*) FROM pragma_table_info('clipboard_history') WHERE name = 'pinned');
)sql";
// Six tables plus one for the pinned column: 6 + 1 = 7. A file with all the tables but no such
// column counts 6 and is refused.
constexpr qint64 completeCount = 7;

} // namespace

std::span<const LocalDataSchema::Migration> LocalDataSchema::migrations()
{
    return migrationTable;
}

void LocalDataSchema::migrate(SqliteConnection& connection)
{
    // A new, empty file reports 0, so every step runs; a file at 1 skips the first step and runs 2
    // and 3.
    const qint64 version = connection.integer("PRAGMA user_version;");
    if (version > currentVersion) {
        throw LocalDataStoreError(LocalDataStoreError::Kind::schemaFailed,
            QStringLiteral("Database schema is newer than this app"), LocalDataStoreError::Reason::newerSchema);
    }
    for (const Migration& migration : migrations()) {
        if (migration.version <= version) {
            continue;
        }
        // One transaction for each step: if step 3 fails, the file stays a complete version 2 and
        // the next start resumes there.
        connection.inTransaction([&] {
            // Another program may have migrated the file since its version was read
            // above; run again, an earlier step would set its older version back.
            if (connection.integer("PRAGMA user_version;") >= migration.version) {
                // Leaves only the lambda; the loop goes on to the next step.
                return;
            }
            connection.execute(migration.statements);
            // SQLite keeps user_version in the database file, so a rollback undoes it along with
            // the tables.
            connection.execute(migration.setVersion);
        });
    }
    // A file can claim the current version and still lack tables (emptied or
    // written by another tool): it is refused and left as it is.
    if (connection.integer(completenessQuery) != completeCount) {
        throw LocalDataStoreError(LocalDataStoreError::Kind::schemaFailed,
            QStringLiteral("Database schema is incomplete"), LocalDataStoreError::Reason::corrupt);
    }
}

} // namespace larkspire
