#pragma once

// Whether an integration's account has its key in the keyring, as the
// integrations' keychain queue answers: asked at the first need, not while the
// program starts (the Secret Service may first have to start, or not answer for
// the bus's 25 s), and again after each change of account or key; false until
// it answers. Work that needs the answer waits for it, and a newer question
// makes the answer to an older one count for nothing. Main thread only.

#include "Core/Keychain/KeychainQueue.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace larkspire {

class IntegrationKeyConnection {
public:
    // `keychain` and `owner` must outlive the connection, whose answers come
    // only while `owner` lives. `changed` runs once each answer has been
    // handled, `unreadable` when the keyring could not be read.
    IntegrationKeyConnection(
        KeychainQueue& keychain, const QObject& owner, std::function<void()> changed, std::function<void()> unreadable);

    bool isConnected() const { return isConnected_; }
    // Whether a keychain question of the owner waits for its answer.
    bool isAskingKeychain() const { return keychainQuestions_ > 0; }

    // Asks whether `account` has a key, unless that was asked already.
    void askOnce(const QString& account)
    {
        if (!isAsked_) {
            ask(account);
        }
    }
    // Asks whether `account` has a key; the answer to an earlier question is then dropped.
    void ask(const QString& account);
    // The same for an account just chosen: not connected until the keychain says so.
    void askForNewAccount(const QString& account);
    // Takes the connection as known, dropping a question still asked.
    void settle(bool isConnected);
    // Runs `next` now, or once the keychain has told whether `account` is connected.
    void whenKnown(const QString& account, std::function<void()> next);

    // Counts a keychain question of the owner until its answer has been handled.
    template <typename Answer> std::function<void(const Answer&)> answered(std::function<void(const Answer&)> handle)
    {
        ++keychainQuestions_;
        return [this, handle = std::move(handle)](const Answer& answer) {
            handle(answer);
            --keychainQuestions_;
            changed_();
        };
    }

private:
    KeychainQueue& keychain_;
    const QObject& owner_;
    std::function<void()> changed_;
    std::function<void()> unreadable_;
    bool isConnected_ = false;
    bool isAsked_ = false;
    // The question whose answer counts, while it is asked.
    std::optional<quint64> question_;
    quint64 questions_ = 0;
    std::vector<std::function<void()>> awaiting_;
    int keychainQuestions_ = 0;
};

} // namespace larkspire
