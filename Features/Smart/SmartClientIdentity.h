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

    QString installID;
    QString appVersion;
    QString appBuild;

    bool operator==(const SmartClientIdentity&) const = default;

    // Never fails: keychain failures are absorbed. An absent version or build reads "unknown".
    static SmartClientIdentity current(UserDefaults& defaults, const std::optional<QString>& appVersion,
        const std::optional<QString>& appBuild, KeychainStoring& keychain);
    static bool isValidInstallID(const std::optional<QString>& text);
};

} // namespace larkspire
