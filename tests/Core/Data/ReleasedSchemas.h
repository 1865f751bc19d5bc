#pragma once

// Local databases as earlier builds left them, for the tests that open them.

namespace larkspire::testing {

// The schema of the first two released versions, as those builds wrote it.
inline constexpr const char* versionOneFile = R"sql(
CREATE TABLE clipboard_history (id INTEGER PRIMARY KEY AUTOINCREMENT, fingerprint TEXT NOT NULL UNIQUE,
    kind TEXT NOT NULL, text TEXT, file_path TEXT, thumbnail BLOB, source_bundle_id TEXT, source_name TEXT,
    captured_at REAL NOT NULL);
CREATE INDEX clipboard_history_captured_at ON clipboard_history(captured_at DESC, id DESC);
CREATE TABLE clipboard_secret_metadata (fingerprint TEXT PRIMARY KEY, secret_type TEXT NOT NULL,
    pattern_identifier TEXT NOT NULL, source_bundle_id TEXT, source_name TEXT, captured_at REAL NOT NULL);
CREATE INDEX clipboard_secret_metadata_captured_at ON clipboard_secret_metadata(captured_at DESC);
INSERT INTO clipboard_history (fingerprint, kind, text, captured_at) VALUES ('f1', 'text', 'kept', 1700000000.5);
PRAGMA user_version = 1;
)sql";

inline constexpr const char* versionTwoAdditions = R"sql(
CREATE TABLE event_history (id TEXT PRIMARY KEY, module TEXT NOT NULL, kind TEXT NOT NULL,
    created_at REAL NOT NULL, shown_at REAL NOT NULL, content_hash TEXT);
CREATE INDEX event_history_shown_at ON event_history(shown_at DESC);
CREATE TABLE provider_series (kind TEXT NOT NULL, provider_id TEXT NOT NULL, payload BLOB NOT NULL,
    updated_at REAL NOT NULL, PRIMARY KEY (kind, provider_id));
CREATE TABLE smart_decision_cache (cache_key TEXT PRIMARY KEY, payload BLOB NOT NULL, expires_at REAL NOT NULL,
    updated_at REAL NOT NULL);
CREATE INDEX smart_cache_expiry ON smart_decision_cache(expires_at);
CREATE TABLE diagnostics_metadata (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, value TEXT NOT NULL,
    recorded_at REAL NOT NULL);
CREATE INDEX diagnostics_recorded_at ON diagnostics_metadata(recorded_at DESC);
INSERT INTO provider_series VALUES ('revenue', 'plausible', X'7B7D', 1700000001);
PRAGMA user_version = 2;
)sql";

// A version 2 file that already has the column version 3 adds, as two programs migrating one new file at once
// could leave it: no start can open it.
inline constexpr const char* versionThreeColumnAtVersionTwo
    = "ALTER TABLE clipboard_history ADD COLUMN pinned INTEGER;";

} // namespace larkspire::testing
