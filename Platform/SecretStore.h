#pragma once

// The system's store of secrets: generic-password items identified by a
// service and an account, holding bytes. Only items of this application are
// ever matched, read or deleted.
//
// Results are keychain status codes (KeychainStatus), so that callers report
// the same numbers whatever the platform's store is.
//
// Implementations: OnDemandSecretStore (the Secret Service on the session
// bus), InactiveSecretStore (no store at all).

#include <QByteArray>
#include <QString>

namespace larkspire {

namespace KeychainStatus {
inline constexpr qint32 success = 0;
inline constexpr qint32 invalidParameter = -50;
inline constexpr qint32 userCanceled = -128;
inline constexpr qint32 ioFailure = -36;
inline constexpr qint32 notAvailable = -25291; // no secret store is running
inline constexpr qint32 itemNotFound = -25300;
inline constexpr qint32 interactionNotAllowed = -25308; // locked, or reachable only through a prompt
inline constexpr qint32 unableToDecode = -26275;
} // namespace KeychainStatus

// Whether an operation may have the store ask the user: to unlock a locked
// keyring, or to make a default one where there is none. Only the saving of a
// secret the user has just typed may; every other read and save (those at
// start-up above all) fails as interactionNotAllowed instead, since a prompt
// nobody asked for holds the pointer over whatever is on screen.
enum class SecretPrompt { never, allowed };

class SecretStore {
public:
    struct Lookup {
        qint32 status = KeychainStatus::itemNotFound;
        QByteArray secret; // set when status is success
    };

    virtual ~SecretStore() = default;

    // The secret of the item with this service and account.
    virtual Lookup find(const QString& service, const QString& account, SecretPrompt prompt) = 0;
    // Adds the item, or replaces the secret of the existing one.
    virtual qint32 store(const QString& service, const QString& account, const QByteArray& secret, SecretPrompt prompt)
        = 0;
    // Deletes the item; success also when there was none. Removals never prompt.
    virtual qint32 remove(const QString& service, const QString& account) = 0;
    // Deletes every item of the service, whatever its account.
    virtual qint32 removeAll(const QString& service) = 0;
    // Ends the calls in flight at once and every later one, each as
    // notAvailable: a program that ends waits for no store that does not
    // answer. A store that answers at once has nothing to end. Any thread.
    virtual void close() { }
};

} // namespace larkspire
