#pragma once

// A keychain service asked on a thread of its own: the Secret Service may
// have to start, be locked, or hold its bus name without ever answering (the
// bus gives up after 25 s), and the main thread must not wait for it. The
// questions are asked one at a time, in the order given, so a read asked
// after a save sees the saved secret; each answer comes back on the main
// thread on a later turn of its event loop, and not at all once its owner is
// gone. Closed (as the destructor does first), it asks nothing more: each
// question not yet asked is answered at once as a store that is not running,
// so that a program that ends waits for the one question being asked, not
// for every one behind it.

#include "Core/Keychain/KeychainFailure.h"
#include "Foundation/SerialQueue.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>

class QObject;

namespace larkspire {

class KeychainStoring;

class KeychainQueue {
public:
    struct Read {
        std::optional<QString> secret;
        // Set when the keychain could not be read; `secret` is then none.
        std::optional<KeychainFailure> failure;
    };
    using ReadDone = std::function<void(const Read&)>;
    // None when the change was made.
    using ChangeDone = std::function<void(const std::optional<KeychainFailure>&)>;

    // `keychain` outlives the queue.
    KeychainQueue(KeychainStoring& keychain, QString label);
    ~KeychainQueue();

    void read(const QString& account, const QObject* owner, ReadDone done);
    // A secret the user has just typed (KeychainStoring::saveTyped).
    void saveTyped(const QString& secret, const QString& account, const QObject* owner, ChangeDone done);
    void remove(const QString& account, const QObject* owner, ChangeDone done);

    void close() { isClosed_ = true; }

    // Blocks until every question asked so far has been answered (its answer
    // may still wait on the main thread's event loop). For tests.
    void waitUntilIdle() { queue_.waitUntilIdle(); }

private:
    void change(std::function<void()> work, const QObject* owner, ChangeDone done);

    KeychainStoring& keychain_;
    std::atomic<bool> isClosed_ = false;
    // Last: gone first, once the question being asked has its answer.
    SerialQueue queue_;
};

} // namespace larkspire
