#pragma once

// What a Smart request says about the installation: an anonymous install id
// (a random UUID, lower case when made here), the app version and the build.
// The id lives in the keychain vault (account "anonymous-install-id" of the
// device service) with a copy in the user defaults; an id found only in the
// user defaults is copied into the keychain once, and a keychain that lost an
// id it once held (the migration flag says it did) gets a new one.

#include <QString>

#include <optional>

namespace larkspire {

class KeychainStoring;
class UserDefaults;

struct SmartClientIdentity {
    static constexpr const char* keychainAccount = "anonymous-install-id";
    static constexpr const char* defaultsKey = "larkspire.smart.anonymous-install-id";
    static constexpr const char* migratedKey = "larkspire.smart.install-id-keychain-migrated";

    // What the user defaults hold of the id.
    struct StoredCopy {
        std::optional<QString> installID;
        bool isMigrated = false;
    };
    // The id chosen, and what the user defaults are to hold from now on (none: unchanged).
    struct Resolution {
        QString installID;
        std::optional<QString> storedCopy;
        std::optional<bool> isMigrated;
    };

    QString installID;
    QString appVersion;
    QString appBuild;

    bool operator==(const SmartClientIdentity&) const = default;

    // The id's three steps: the user defaults are read and written on the main
    // thread, the keychain is asked in between, on any thread (it may block).
    static StoredCopy storedCopy(const UserDefaults& defaults);
    // Never fails: keychain failures are absorbed.
    static Resolution resolve(const StoredCopy& stored, KeychainStoring& keychain);
    static void apply(const Resolution& resolution, UserDefaults& defaults);

    static bool isValidInstallID(const std::optional<QString>& text);
};

} // namespace larkspire
