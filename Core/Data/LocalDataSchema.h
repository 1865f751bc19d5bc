#pragma once

// The versions of the local database schema, kept in SQLite's user_version.
// Each migration moves the file up by exactly one version, atomically together
// with its version number; a file newer than currentVersion is refused, and so
// is one whose version is current but whose tables are not all there.

#include <span>

namespace larkspire {

class SqliteConnection;

class LocalDataSchema {
public:
    struct Migration {
        int version;
        const char* statements;
        const char* setVersion; // the fixed "PRAGMA user_version = N;" of this step
    };

    static constexpr int currentVersion = 3;

    static std::span<const Migration> migrations();
    // Brings the connection's file to currentVersion; throws LocalDataStoreError.
    static void migrate(SqliteConnection& connection);
};

} // namespace larkspire
