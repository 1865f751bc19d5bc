#pragma once

// The one place that deletes the user's local data on request: the clipboard
// history, the Smart decision cache, the integrations' history, or all of it.
// Besides the database it clears what features mirror in memory, so nothing
// deleted shows up again; those features join through Participants, and a
// participant that is not set (its feature is not built or not running) is
// skipped.
//
// The three single deletions stop at their first failure. The full reset
// runs every step whatever fails and throws the first failure at the end.
// Main thread only.

#include "Core/Keychain/LocalKeychain.h"
#include "Core/Smart/ModuleID.h"

#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace larkspire {

class LocalDataStore;
class UserDefaults;

class LocalDataController {
public:
    class Failure : public std::exception {
    public:
        enum class Kind { databaseUnavailable };
        explicit Failure(Kind kind) : kind_(kind) { }
        Kind kind() const { return kind_; }
        // "The local database is unavailable. Restart Larkspire and try again."
        QString description() const;
        const char* what() const noexcept override;
        bool operator==(const Failure& other) const { return kind_ == other.kind_; }

    private:
        Kind kind_;
    };

    struct Participants {
        std::function<void(ModuleID)> removeCandidates; // the candidate bridge, one module
        std::function<void()> removeAllCandidates;
        std::function<void()> forgetClipboardChoices; // kept fingerprints and ignored secret patterns, persisted
        std::function<void()> clearSmartCache; // the decision cache's memory
        std::function<void()> clearRevenueHistory; // these may throw
        std::function<void()> clearTrafficHistory;
        std::function<void()> resetRevenue;
        std::function<void()> resetTraffic;
        std::function<void()> clearReminders;
        std::function<void()> resetFileTray;
        std::function<void()> resetFileShelf;
        std::function<void()> clearInbox;
        std::function<void()> resetSettings; // every settings reset group, in order
    };

    // The Smart client's anonymous install identifier survives a full reset.
    static constexpr const char* installIdentifierKey = "larkspire.smart.anonymous-install-id";

    // `store` answers the current database, or null while it could not be
    // opened; asking each time lets a later successful open take effect.
    // `keychain` is the integrations' service. With `removesStoredDefaults`,
    // the full reset removes every stored setting before resetting the stores.
    LocalDataController(std::function<LocalDataStore*()> store, LocalKeychain keychain, UserDefaults& defaults,
        bool removesStoredDefaults, Participants participants);

    // False while the database could not be opened; the deletions then fail as databaseUnavailable.
    bool hasDatabase() const;

    void clearClipboardHistory();
    void clearSmartDecisionCache();
    void clearIntegrationHistory();
    void resetAllLocalData();

private:
    LocalDataStore& requireStore() const;

    std::function<LocalDataStore*()> store_;
    LocalKeychain keychain_;
    UserDefaults& defaults_;
    bool removesStoredDefaults_;
    Participants participants_;
};

} // namespace larkspire
